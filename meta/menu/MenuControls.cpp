/*
 * Turns clicks and the opening of the main page into writes of the page and difficulty components.
 * No window is opened here: CrossmenuStateSystem does that when the page component changes.
 */
#include "meta/menu/MenuControls.h"

#include <algorithm>

#include "data/ContextsRoot.h"
#include "data/EngineContexts.h"
#include "data/generated/Global/Global.h"
#include "data/generated/Ui/Ui.h"
#include "data/generated/components/GameArenaComponents.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Button.h"

void GUICrossmenuChanger::Start() {
  if (btn) btn->onClick().Add([this] { ContextsOf(object().engine()).ui->ReplaceCrossmenuState(state); });
}

int ClickStage::NextDifficulty(int difficulty, int stageDelta) {
  // From 0 a delta of -1 gives max(-1, 0) = 0; from 2 a delta of 1 gives 3.
  return std::max(difficulty + stageDelta, 0);
}

void ClickStage::Awake() {
  auto* button = GetComponent<quarnel::ui::Button>();
  if (!button) return;
  button->onClick().Add([this] {
    GlobalContext& global = *ContextsOf(object().engine()).global;
    // Read at click time, so several selectors step the same shared value; a missing component
    // counts as 0.
    const int current = global.hasDifficult() ? global.difficult()->difficulty : 0;
    global.ReplaceDifficult(NextDifficulty(current, stageDelta));
  });
}

void GUIMainMenu::Initialize() {
  ui().ReplaceCrossmenuState(CrossmenuControllerTypes::ECrossmenuState::MainMenu);
}
