#pragma once

#include <string>
#include <vector>

#include "data/ContextsRoot.h"
#include "data/Feature.h"
#include "data/generated/Global/Global.h"
#include "data/generated/Ui/Ui.h"
#include "meta/windows/UiEventSystem.h"
#include "platform/ecs/ReactiveSystem.h"

class GUIChestOpenWindow;

// Opens the chest-opening window on every rolled chest and hands it the contents. A window that shows an
// earlier chest still (open, or hiding) is told again, so it always shows the chest just rolled.
class GUIChestOpenInitializeSystem final : public quarnel::ecs::ReactiveSystem<GlobalEntity> {
 public:
  GUIChestOpenInitializeSystem(Contexts& contexts, GUIChestOpenWindow* window);

 protected:
  bool Filter(GlobalEntity* entity) override;
  void Execute(const std::vector<GlobalEntity*>& entities) override;

 private:
  GlobalContext& _global;
  GUIChestOpenWindow* _window;
};

// Fills the opening window and plays the opening.
class GUIChestOpenInitSystem final : public quarnel::ecs::ReactiveSystem<UiEntity> {
 public:
  explicit GUIChestOpenInitSystem(Contexts& contexts);

 protected:
  bool Filter(UiEntity* entity) override;
  void Execute(const std::vector<UiEntity*>& entities) override;
};

// The opening window has no buttons of its own: it closes through its close buttons or the back key.
class GUIChestOpenEventSystem final : public UiEventSystem {
 public:
  explicit GUIChestOpenEventSystem(Contexts& contexts);

 protected:
  void EventCatched(UiEntity*, const std::string&, int) override {}
};

// The opening window's systems; `window` is the menu's opening window, or null: no window opens.
class GUIChestOpenFeature final : public Feature {
 public:
  GUIChestOpenFeature(Contexts& contexts, GUIChestOpenWindow* window);
};

// Fills the information window with the chest's ranges and base chances (never the player's luck).
class ChestInfoInit final : public quarnel::ecs::ReactiveSystem<UiEntity> {
 public:
  explicit ChestInfoInit(Contexts& contexts);

 protected:
  bool Filter(UiEntity* entity) override;
  void Execute(const std::vector<UiEntity*>& entities) override;
};

// The information window's systems.
class ChestInfoFeature final : public Feature {
 public:
  explicit ChestInfoFeature(Contexts& contexts);
};
