#pragma once

#include <vector>

#include "data/ContextsRoot.h"
#include "data/generated/Game/Game.h"
#include "platform/ecs/ReactiveSystem.h"

// The locked enemy glows: the fresnel keyword and colour on its renderers' own materials, off again when
// the lock moves on. It stands in the arena feature.
class LockEnemySystem final : public quarnel::ecs::ReactiveSystem<GameEntity> {
 public:
  explicit LockEnemySystem(Contexts& contexts);

 protected:
  bool Filter(GameEntity* entity) override;
  void Execute(const std::vector<GameEntity*>& entities) override;
};
