#pragma once

#include <vector>

#include "data/ContextsRoot.h"
#include "data/generated/Global/Global.h"
#include "platform/ecs/ReactiveSystem.h"

// Copies the coins into the progress save and asks for a cloud write.
class MoneySystem final : public quarnel::ecs::ReactiveSystem<GlobalEntity> {
 public:
  explicit MoneySystem(Contexts& contexts);

 protected:
  bool Filter(GlobalEntity* entity) override;
  void Execute(const std::vector<GlobalEntity*>& entities) override;
};

// Creates the crystals from the progress save, then copies every change back (no cloud write).
class PremiumSystem final : public quarnel::ecs::ReactiveSystem<GlobalEntity> {
 public:
  explicit PremiumSystem(Contexts& contexts);

 protected:
  bool Filter(GlobalEntity* entity) override;
  void Execute(const std::vector<GlobalEntity*>& entities) override;
};
