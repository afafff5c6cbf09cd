#include "runtime/core/Services.h"

#include "runtime/blueprints/EntitySaveLoader.h"

Services::Services() = default;
Services::~Services() = default;
