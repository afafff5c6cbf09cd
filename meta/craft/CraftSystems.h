#pragma once

#include <string>
#include <vector>

#include "data/ContextsRoot.h"
#include "data/Feature.h"
#include "data/generated/Global/Global.h"
#include "data/generated/Ui/Ui.h"
#include "meta/windows/UiEventSystem.h"
#include "platform/ecs/ReactiveSystem.h"
#include "platform/ecs/Systems.h"

// Clears the one-pass flag of a finished upgrade at the end of the pass.
class CraftInitializeSystem final : public quarnel::ecs::ICleanupSystem {
 public:
  explicit CraftInitializeSystem(Contexts& contexts) : _ui(*contexts.ui) {}
  void Cleanup() override;

 private:
  UiContext& _ui;
};

// A freshly shown craft window starts on the equipped weapon with the whole inventory on offer.
class CraftInitSystem final : public quarnel::ecs::ReactiveSystem<UiEntity> {
 public:
  explicit CraftInitSystem(Contexts& contexts);

 protected:
  bool Filter(UiEntity* entity) override;
  void Execute(const std::vector<UiEntity*>& entities) override;

 private:
  GlobalContext& _global;
};

// The craft window's buttons: pick the weapon, pick and drop the feed, change state, fill the feed, pay.
class CraftEventSystem final : public UiEventSystem {
 public:
  static constexpr const char* STATE = "State";
  static constexpr const char* AUTOFILL = "AutoFill";
  static constexpr const char* MEAL = "Meal";
  static constexpr const char* MEALLIST = "MealList";
  static constexpr const char* CHOOSE = "Choose";

  explicit CraftEventSystem(Contexts& contexts);

 protected:
  void EventCatched(UiEntity* entity, const std::string& buttonEvent, int value) override;
};

// The craft window's systems.
class CraftFeature final : public Feature {
 public:
  explicit CraftFeature(Contexts& contexts);
};
