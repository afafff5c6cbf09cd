#pragma once

#include "data/ContextsRoot.h"
#include "data/generated/Game/Game.h"
#include "platform/ecs/ReactiveSystem.h"

struct Services;

// Serves LoadAsset requests: a pooled object bound to the requesting entity.
class LoadAssetSystem final : public quarnel::ecs::ReactiveSystem<GameEntity> {
 public:
  LoadAssetSystem(Contexts& contexts, Services& services);

 protected:
  bool Filter(GameEntity* entity) override;
  void Execute(const std::vector<GameEntity*>& entities) override;

 private:
  Contexts& _contexts;
  Services& _services;
};
