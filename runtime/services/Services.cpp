/*
 * Defines Services' constructor and destructor, with EntitySaveLoader's header included.
 */
#include "runtime/services/Services.h"

#include "runtime/blueprints/EntitySaveLoader.h"

Services::Services() = default;
Services::~Services() = default;
