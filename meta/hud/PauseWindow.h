#pragma once

#include <string>
#include <vector>

#include "data/ContextsRoot.h"
#include "data/generated/Game/Game.h"
#include "data/generated/Ui/Ui.h"
#include "meta/settings/GUISettingsWindow.h"
#include "meta/windows/UiEventSystem.h"
#include "platform/ecs/ReactiveSystem.h"
#include "runtime/core/SystemTree.h"

namespace quarnel::ui {
class Button;
}

// The pause window: the settings controls, "Continue" resumes, the exit button leaves the run at once.
class GUIPauseWindow final : public GUISettingsWindow, public IAnyPauseWindowListener {
 public:
  // Send "Continue" and "Decision" 0.
  quarnel::ui::Button* continueBtn = nullptr;
  quarnel::ui::Button* exitBtn = nullptr;

  // statePause changes nothing on screen.
  void OnAnyPauseWindow(UiEntity*, GUIPauseWindow*, int) override {}

 protected:
  void Initialize() override;
};

// Opens the HUD canvas's pause window when the game state becomes Pause.
class PauseWindowOpenSystem final : public quarnel::ecs::ReactiveSystem<GameEntity> {
 public:
  explicit PauseWindowOpenSystem(Contexts& contexts);
  using ReactiveSystem::Execute;

 protected:
  bool Filter(GameEntity* entity) override;
  void Execute(const std::vector<GameEntity*>& entities) override;

 private:
  Contexts& _contexts;
};

// Hands the play loop its own PauseWindowOpenSystem in the feature "Pause".
class PauseWindowInitSystem final : public quarnel::ecs::IInitializeSystem {
 public:
  explicit PauseWindowInitSystem(Contexts& contexts) : _contexts(contexts) {}
  void Initialize() override;

 private:
  Contexts& _contexts;
};

// "Continue", "Exit" and "Decision" of the pause window.
class PauseWindowEventSystem final : public UiEventSystem {
 public:
  explicit PauseWindowEventSystem(Contexts& contexts);
  using ReactiveSystem::Execute;

 protected:
  void EventCatched(UiEntity* entity, const std::string& buttonEvent, int value) override;
};

// Any close of the pause window resumes the run, except leaving it: then the state stays Pause (time
// stopped) until the run's end replaces it, so no frame of play runs after the player chose to leave.
class PauseExitSystem final : public quarnel::ecs::ReactiveSystem<UiEntity> {
 public:
  explicit PauseExitSystem(Contexts& contexts);
  using ReactiveSystem::Execute;

 protected:
  bool Filter(UiEntity*) override { return true; }
  void Execute(const std::vector<UiEntity*>& entities) override;

 private:
  Contexts& _contexts;
};

// The HUD tree's feature "Pause".
class PauseWindowFeature final : public SystemTree {
 public:
  explicit PauseWindowFeature(Contexts& contexts);
};
