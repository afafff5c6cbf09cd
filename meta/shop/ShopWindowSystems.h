#pragma once

#include <memory>
#include <string>
#include <vector>

#include "data/ContextsRoot.h"
#include "data/generated/Global/Global.h"
#include "data/generated/Ui/Ui.h"
#include "meta/windows/UiEventSystem.h"
#include "platform/ecs/Collector.h"
#include "platform/ecs/Systems.h"
#include "runtime/core/SystemTree.h"

// Fills every shown shop window: when its entity is made, and on every change of the day's stock.
class GUIShopInitSystem final : public quarnel::ecs::IReactiveSystem {
 public:
  explicit GUIShopInitSystem(Contexts& contexts);
  void Execute() override;
  void Activate() override;
  void Deactivate() override;
  void Clear() override;

 private:
  Contexts& _contexts;
  std::unique_ptr<quarnel::ecs::Collector<UiEntity>> _opened;
  std::unique_ptr<quarnel::ecs::Collector<GlobalEntity>> _stock;
  std::vector<UiEntity*> _windows;
};

// "Buy" with a shop id: an item not yet purchased becomes the purchase request.
class GUIShopEventSystem final : public UiEventSystem {
 public:
  static constexpr const char* BUY = "Buy";

  explicit GUIShopEventSystem(Contexts& contexts);
  using ReactiveSystem::Execute;

 protected:
  void EventCatched(UiEntity* entity, const std::string& buttonEvent, int value) override;
};

// The shop page's systems in the menu tree.
class GUIShopFeature final : public SystemTree {
 public:
  explicit GUIShopFeature(Contexts& contexts);
};
