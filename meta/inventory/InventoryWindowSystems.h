#pragma once

#include <string>
#include <vector>

#include "data/ContextsRoot.h"
#include "data/generated/Global/Global.h"
#include "data/generated/Ui/Ui.h"
#include "meta/windows/UiEventSystem.h"
#include "platform/ecs/ReactiveSystem.h"
#include "runtime/core/SystemTree.h"

// Fills a new inventory window around the chosen hero's equipped weapon. When that key is gone (a save
// or a craft left it dangling), the hero's first owned weapon is equipped instead.
class InventoryOpenSystem final : public quarnel::ecs::ReactiveSystem<UiEntity> {
 public:
  explicit InventoryOpenSystem(Contexts& contexts);

 protected:
  bool Filter(UiEntity* entity) override;
  void Execute(const std::vector<UiEntity*>& entities) override;

 private:
  GlobalContext& _global;
};

// "Choose" with a key shows that weapon (also in the preview hero's hands); "Equip" equips the one shown.
class InventoryEventSystem final : public UiEventSystem {
 public:
  static constexpr const char* CHOOSE = "Choose";
  static constexpr const char* EQUIP = "Equip";

  explicit InventoryEventSystem(Contexts& contexts);
  using ReactiveSystem::Execute;

 protected:
  void EventCatched(UiEntity* entity, const std::string& buttonEvent, int value) override;
};

// The inventory page's systems in the menu tree.
class InventoryFeature final : public SystemTree {
 public:
  explicit InventoryFeature(Contexts& contexts);
};
