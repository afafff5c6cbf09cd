#pragma once

#include <vector>

#include "data/ContextsRoot.h"
#include "data/generated/Ui/Ui.h"
#include "data/values/CrossmenuControllerTypes.h"
#include "platform/ecs/ReactiveSystem.h"

class GUICrossmenuWindow;
class MainMenuText;
namespace quarnel {
class SceneObject;
}

using ECrossmenuState = CrossmenuControllerTypes::ECrossmenuState;

// One row of the page table.
struct WindowObj {
  ECrossmenuState crossmenuState = ECrossmenuState::MainMenu;
  GUICrossmenuWindow* go = nullptr;
};

// The page state machine: every page change opens the matching row's window and flags every other shown
// window with Close (it closes at the next run of the close path).
class CrossmenuStateSystem final : public quarnel::ecs::ReactiveSystem<UiEntity> {
 public:
  CrossmenuStateSystem(Contexts& contexts, std::vector<WindowObj> windows);

 protected:
  bool Filter(UiEntity* entity) override;
  void Execute(const std::vector<UiEntity*>& entities) override;

 private:
  std::vector<WindowObj> _windows;
};

// The page title and the back object (shown on every page but the main one).
class MainStateSystem final : public quarnel::ecs::ReactiveSystem<UiEntity> {
 public:
  MainStateSystem(Contexts& contexts, quarnel::SceneObject* back, MainMenuText* text);
  // The localisation key of the page's title.
  static const char* TitleKey(ECrossmenuState state);

 protected:
  bool Filter(UiEntity* entity) override;
  void Execute(const std::vector<UiEntity*>& entities) override;

 private:
  quarnel::SceneObject* _back;
  MainMenuText* _text;
};

// Back on the main page the preview shows the current hero's equipped weapon again.
class StateResetSystem final : public quarnel::ecs::ReactiveSystem<UiEntity> {
 public:
  explicit StateResetSystem(Contexts& contexts);

 protected:
  bool Filter(UiEntity* entity) override;
  void Execute(const std::vector<UiEntity*>& entities) override;

 private:
  Contexts& _contexts;
};
