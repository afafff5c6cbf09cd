#pragma once

#include <string>
#include <vector>

#include "data/ContextsRoot.h"
#include "data/generated/Global/Global.h"
#include "data/generated/Ui/Ui.h"
#include "meta/windows/GUICrossmenuWindow.h"
#include "meta/windows/UiEventSystem.h"
#include "platform/ecs/ReactiveSystem.h"
#include "runtime/core/SystemTree.h"

class IActive;
namespace quarnel::ui {
class Button;
class Label;
class Toggle;
}  // namespace quarnel::ui

// The level-up window: the points left and, while there are any, three offered bonuses to pick from.
class GUILvlUpWinow final : public GUICrossmenuWindow {
 public:
  // One label and toggle per offered bonus; the toggle turned on is the bonus selectButton sends with
  // "Select".
  std::vector<quarnel::ui::Label*> texts;
  std::vector<quarnel::ui::Toggle*> toggles;
  IActive* upgradePanel = nullptr;
  quarnel::ui::Label* lvlPointsTxt = nullptr;
  quarnel::ui::Button* selectButton = nullptr;

  // Index of the toggle last turned on.
  int currentChoose() const { return _currentChoose; }

 protected:
  void Initialize() override;

 private:
  int _currentChoose = 0;
};

// Fills the window when its entity is made and again whenever Init is added back after a pick.
class GUILvlUpInitSystem final : public quarnel::ecs::ReactiveSystem<UiEntity> {
 public:
  explicit GUILvlUpInitSystem(Contexts& contexts);
  using ReactiveSystem::Execute;

 protected:
  bool Filter(UiEntity* entity) override;
  void Execute(const std::vector<UiEntity*>& entities) override;

 private:
  GlobalContext& _global;
};

// "Select" v asks for the bonus shown at v (only while points are left) and refreshes the window.
class GUILvlUpEventSystem final : public UiEventSystem {
 public:
  explicit GUILvlUpEventSystem(Contexts& contexts);
  using ReactiveSystem::Execute;

 protected:
  void EventCatched(UiEntity* entity, const std::string& buttonEvent, int value) override;
};

// The level-up window's systems.
class GUILvlUpFeature final : public SystemTree {
 public:
  explicit GUILvlUpFeature(Contexts& contexts);
};
