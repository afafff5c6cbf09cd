/*
 * Defines the record's constructor and destructor where EntitySaveLoader is complete, as its
 * unique_ptr requires.
 */
#include "runtime/core/Services.h"

#include "runtime/blueprints/EntitySaveLoader.h"
#include "runtime/core/ContentCatalogue.h"

Services::Services() = default;
Services::~Services() = default;
