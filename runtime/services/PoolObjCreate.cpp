/*
 * Turns each added PoolObj component into an AddObjects call on the pool service. The component's
 * count is the size the path's list should reach, not a number to add.
 */
#include "runtime/services/PoolObjCreate.h"

#include "data/generated/Game/Game.h"
#include "data/generated/components/GameSceneComponents.h"
#include "runtime/core/Services.h"

PoolObjCreate::PoolObjCreate(GameContext& game, Services& services)
    : ReactiveSystem(game, GameMatcher::PoolObj().Added()), _services(services) {}

bool PoolObjCreate::Filter(GameEntity* entity) {
  return entity->hasPoolObj();
}

void PoolObjCreate::Execute(const std::vector<GameEntity*>& entities) {
  for (GameEntity* entity : entities)
    _services.pool->AddObjects(entity->poolObj()->obj, entity->poolObj()->count);
}
