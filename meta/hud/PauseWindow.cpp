/*
 * Runs the pause of a run: the state Pause opens the canvas's window, its buttons become events on
 * the window's Ui entity, and the event system turns those into a close or an end of the run. The
 * last system reacts to the close and puts the state back to Game, unless the run was ended.
 */
#include "meta/hud/PauseWindow.h"

#include <memory>

#include "data/generated/Game/Game.h"
#include "data/generated/Ui/Ui.h"
#include "data/generated/components/GameArenaComponents.h"
#include "data/generated/components/UiComponents.h"
#include "meta/hud/CanvasObj.h"
#include "meta/hud/HudSystems.h"
#include "platform/ui/Button.h"

// The PauseWindow component goes on the main entity here because PauseWindowEventSystem matches on
// it; without it the events of the two buttons would not be handled there.
void GUIPauseWindow::Initialize() {
  GUISettingsWindow::Initialize();
  UiEntity* entity = mainEntity();
  entity->AddPauseWindow(this, 0);
  entity->AddAnyPauseWindowListener(this);
  if (continueBtn) continueBtn->onClick().Add([this] { SetButtonEvent("Continue", 0); });
  if (exitBtn) exitBtn->onClick().Add([this] { SetButtonEvent("Decision", 0); });
}

PauseWindowOpenSystem::PauseWindowOpenSystem(Contexts& contexts)
    : ReactiveSystem(*contexts.game, GameMatcher::GameState().Added()), _contexts(contexts) {}

bool PauseWindowOpenSystem::Filter(GameEntity* entity) {
  return entity->hasGameState() && entity->gameState()->state == GameStateComponent::EState::Pause;
}

void PauseWindowOpenSystem::Execute(const std::vector<GameEntity*>&) {
  if (!_contexts.ui->hasCanvas()) return;
  if (GUICrossmenuWindow* window = _contexts.ui->canvas()->obj->pauseGo) window->Open();
}

void PauseWindowInitSystem::Initialize() {
  auto feature = std::make_shared<SystemTree>("Pause");
  feature->Add(std::make_shared<PauseWindowOpenSystem>(_contexts));
  RequestPlayLoopFeature(_contexts, feature);
}

PauseWindowEventSystem::PauseWindowEventSystem(Contexts& contexts)
    : UiEventSystem(contexts, UiMatcher::PauseWindow()) {}

void PauseWindowEventSystem::EventCatched(UiEntity* entity, const std::string& buttonEvent, int value) {
  GUIPauseWindow* window = entity->pauseWindow()->pauseWindow;
  if (buttonEvent == "Continue") {
    entity->ReplacePauseWindow(window, 0);
    entity->isClose(true);
  } else if (buttonEvent == "Exit") {
    entity->ReplacePauseWindow(window, 1);
  } else if (buttonEvent == "Decision") {
    // Value 0 confirms leaving; any other value keeps the window open and sets the component's
    // number back to 0.
    if (value == 0) {
      // Both flags are set in the same call, so PauseExitSystem, which reacts to the close,
      // already finds isFinishGame and does not resume play.
      entity->isClose(true);
      contexts.game->isFinishGame(true);
    } else {
      entity->ReplacePauseWindow(window, 0);
    }
  }
}

PauseExitSystem::PauseExitSystem(Contexts& contexts)
    : ReactiveSystem(*contexts.ui, quarnel::ecs::AllOf(UiMatcher::PauseWindow(), UiMatcher::Close()).Added()),
      _contexts(contexts) {}

void PauseExitSystem::Execute(const std::vector<UiEntity*>&) {
  if (_contexts.game->isFinishGame()) return;
  _contexts.game->ReplaceGameState(GameStateComponent::EState::Game);
}

PauseWindowFeature::PauseWindowFeature(Contexts& contexts) : SystemTree("Pause") {
  Add(std::make_shared<PauseWindowInitSystem>(contexts));
  Add(std::make_shared<PauseWindowOpenSystem>(contexts));
  Add(std::make_shared<PauseWindowEventSystem>(contexts));
  Add(std::make_shared<PauseExitSystem>(contexts));
}
