#pragma once

#include "platform/ecs/ContextBase.h"

// The Error RequireUniqueEntity throws; out of line so that the template stays small.
[[noreturn]] void ThrowNoUniqueEntity(
const quarnel::ecs::ContextBase& context, const char* component,
                                      const char* has);

// The entity of a context's unique component, for the context members that need one; fails clearly when
// there is none ("Game has no entity with GameStateComponent", "Check hasGameState() first.").
template <class TEntity>
TEntity* RequireUniqueEntity(TEntity* entity, const quarnel::ecs::ContextBase& context, const char* component,
                             const char* has) {
  if (!entity) ThrowNoUniqueEntity(context, component, has);
  return entity;
}
