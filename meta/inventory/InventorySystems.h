#pragma once

#include <vector>

#include "data/ContextsRoot.h"
#include "data/generated/Global/Global.h"
#include "platform/ecs/ReactiveSystem.h"
#include "platform/ecs/Systems.h"

// Builds the inventory from the progress record at start-up, then mirrors every change of the inventory
// or of the chosen hero back into it.
class EquipWeaponsSystem final : public quarnel::ecs::ReactiveSystem<GlobalEntity>,
                                 public quarnel::ecs::IInitializeSystem {
 public:
  explicit EquipWeaponsSystem(Contexts& contexts);
  void Initialize() override;
  using ReactiveSystem::Execute;

 protected:
  bool Filter(GlobalEntity* entity) override;
  void Execute(const std::vector<GlobalEntity*>& entities) override;

 private:
  GlobalContext& _global;
};

// Adds requested weapons to their heroes at the lowest free key, then replaces the inventory; the
// requests carried out are marked for destruction at the end of the frame.
class WeaponAddInventory final : public quarnel::ecs::ReactiveSystem<GlobalEntity> {
 public:
  explicit WeaponAddInventory(Contexts& contexts);

 protected:
  bool Filter(GlobalEntity* entity) override;
  void Execute(const std::vector<GlobalEntity*>& entities) override;

 private:
  GlobalContext& _global;
};

// Removes requested keys from the chosen hero's inventory; the requests are destroyed at cleanup.
class MinusWeaponSystem final : public quarnel::ecs::ReactiveSystem<GlobalEntity>,
                                public quarnel::ecs::ICleanupSystem {
 public:
  explicit MinusWeaponSystem(Contexts& contexts);
  void Cleanup() override;
  using ReactiveSystem::Execute;

 protected:
  bool Filter(GlobalEntity* entity) override;
  void Execute(const std::vector<GlobalEntity*>& entities) override;

 private:
  GlobalContext& _global;
};
