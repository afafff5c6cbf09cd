/*
 * Reacts to ChoosenHero being added in the global context: Filter keeps entities that still have
 * the component, and Execute stores the hero index.
 */
#pragma once

#include <vector>

#include "data/ContextsRoot.h"
#include "data/generated/Global/Global.h"
#include "platform/ecs/ReactiveSystem.h"

// Mirrors the chosen hero into the progress record.
class ChoosenHeroSystem final : public quarnel::ecs::ReactiveSystem<GlobalEntity> {
 public:
  explicit ChoosenHeroSystem(Contexts& contexts);

 protected:
  bool Filter(GlobalEntity* entity) override;
  void Execute(const std::vector<GlobalEntity*>& entities) override;
};
