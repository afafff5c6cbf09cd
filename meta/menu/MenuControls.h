#pragma once

#include "data/values/CrossmenuControllerTypes.h"
#include "meta/windows/GUICrossmenuWindow.h"
#include "platform/engine/Behaviour.h"

namespace quarnel::ui {
class Button;
}

// A page button: a click makes `state` the menu's page.
class GUICrossmenuChanger final : public quarnel::Behaviour {
 public:
  quarnel::ui::Button* btn = nullptr;
  CrossmenuControllerTypes::ECrossmenuState state = CrossmenuControllerTypes::ECrossmenuState::MainMenu;

 protected:
  void Start() override;
};

// The stage selector: difficulty := max(difficulty + stageDelta, 0), with no upper bound.
class ClickStage final : public quarnel::Behaviour {
 public:
  static int NextDifficulty(int difficulty, int stageDelta);

  int stageDelta = 1;

 protected:
  void Awake() override;
};

// The main page: nothing of its own; showing it sets the page to MainMenu.
class GUIMainMenu final : public GUICrossmenuWindow {
 protected:
  void Initialize() override;
};
