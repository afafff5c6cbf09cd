#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/ContextsRoot.h"
#include "data/generated/Game/Game.h"
#include "data/generated/Ui/Ui.h"
#include "data/values/SaveControllerRecords.h"
#include "meta/windows/GUIWindowBase.h"
#include "meta/windows/UiEventSystem.h"
#include "platform/ecs/ReactiveSystem.h"
#include "runtime/core/SystemTree.h"

class GUIInventoryList;
class GUIWeaponStats;
namespace quarnel {
class SceneObject;
class Sequence;
namespace ui {
class Button;
class Label;
}  // namespace ui
}  // namespace quarnel

// The run's result: its totals revealed one line after another on real time, and the way back to the menu.
class GUIResultWindow final : public GUIWindowBase {
 public:
  // When the lines and the button appear after the window opens, in seconds of real time.
  static constexpr float kLineStep = 0.4f;
  static constexpr float kButtonDelay = 0.8f;

  quarnel::ui::Label* moneyEarnedTxt = nullptr;
  quarnel::ui::Label* crystalsTxt = nullptr;
  quarnel::ui::Label* expEarnedTxt = nullptr;
  quarnel::ui::Label* enemiesKilledTxt = nullptr;
  quarnel::ui::Label* stagesPassedTxt = nullptr;
  // Sends "Exit"; shown kButtonDelay after the lines.
  quarnel::ui::Button* button = nullptr;
  quarnel::SceneObject* weaponsPla = nullptr;
  GUIInventoryList* inventoryList = nullptr;
  GUIWeaponStats* weaponStats = nullptr;
  // Set when the run ends: the count of durable writes done by then. The window opens once a later write
  // is done, so that a kill while it shows keeps the run.
  std::optional<std::int64_t> writesAtRunEnd;

  // The stats of one run weapon, without comparison markers.
  void UpdateStats(const SaveControllerRecords::WeaponObj& weapon);

 protected:
  void Initialize() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  // Fills the labels and starts the reveal.
  void Show();

  std::shared_ptr<quarnel::Sequence> _currentSequence;
  bool _buttonWired = false;
};

// At the run's end (in the play loop, in the pass of the pay-out): asks for the write of the records and
// opens the result window once it is done, at once when no write can reach a file.
class ResultWindowOpenSystem final : public quarnel::ecs::ReactiveSystem<GameEntity> {
 public:
  explicit ResultWindowOpenSystem(Contexts& contexts);
  using ReactiveSystem::Execute;

 protected:
  bool Filter(GameEntity*) override { return true; }
  void Execute(const std::vector<GameEntity*>& entities) override;

 private:
  Contexts& _contexts;
};

// Opens the result window that waits for the end-of-run write, in the first pass after it is done (in the
// HUD tree: the play loop is torn down with the play scene while the write is on its way).
class ResultWindowWrittenSystem final : public quarnel::ecs::IExecuteSystem {
 public:
  explicit ResultWindowWrittenSystem(Contexts& contexts) : _contexts(contexts) {}
  void Execute() override;

 private:
  Contexts& _contexts;
};

// Prepares the hidden result window and hands the play loop its opener in the feature "FinishWindow".
class ResultWindowInitSystem final : public quarnel::ecs::IInitializeSystem {
 public:
  explicit ResultWindowInitSystem(Contexts& contexts) : _contexts(contexts) {}
  void Initialize() override;

 private:
  Contexts& _contexts;
};

// "Exit" leaves to the menu; "ChooseWeapon" picks the run weapon whose stats show.
class ResultWindowEventSystem final : public UiEventSystem {
 public:
  explicit ResultWindowEventSystem(Contexts& contexts);
  using ReactiveSystem::Execute;

 protected:
  void EventCatched(UiEntity* entity, const std::string& buttonEvent, int value) override;
};

// The HUD tree's feature "Result".
class ResultWindowFeature final : public SystemTree {
 public:
  explicit ResultWindowFeature(Contexts& contexts);
};
