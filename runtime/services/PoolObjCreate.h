#pragma once

#include "data/ContextsRoot.h"
#include "data/generated/Game/Game.h"
#include "platform/ecs/ReactiveSystem.h"

struct Services;

// Serves PoolObj requests by pre-warming the pool. The request entity stays until the scene ends.
class PoolObjCreate final : public quarnel::ecs::ReactiveSystem<GameEntity> {
 public:
  PoolObjCreate(GameContext& game, Services& services);

 protected:
  bool Filter(GameEntity* entity) override;
  void Execute(const std::vector<GameEntity*>& entities) override;

 private:
  Services& _services;
};
