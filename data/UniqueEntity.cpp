/*
 * Builds the error for a missing unique entity, naming the context, the component and the check to
 * make first.
 */
#include "data/UniqueEntity.h"

#include <string>

#include "platform/ecs/Errors.h"

void ThrowNoUniqueEntity(const quarnel::ecs::ContextBase& context, const char* component, const char* has) {
  throw quarnel::ecs::MissingComponentError(context.name() + " has no entity with " + component,
                                            std::string("Check ") + has + "() first.");
}
