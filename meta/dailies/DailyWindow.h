#pragma once

#include <string>
#include <vector>

#include "data/ContextsRoot.h"
#include "data/generated/Global/Global.h"
#include "data/generated/Ui/Ui.h"
#include "meta/windows/GUICrossmenuWindow.h"
#include "meta/windows/UiEventSystem.h"
#include "platform/core/Math.h"
#include "platform/engine/Behaviour.h"
#include "runtime/core/SystemTree.h"

class GUISliderHandler;
class SCRDailyTasks;
namespace quarnel {
class SceneObject;
}
namespace quarnel::ui {
class Button;
class Image;
class Label;
class Slider;
}  // namespace quarnel::ui

// One task's view: its progress (never shown past the target), points and claim button.
class DailyObjSlider final : public quarnel::Behaviour {
 public:
  static constexpr const char* VALUEKEY = "{VALUE}";

  // `need` is the target, `reward` the points; the button is clickable once the target is reached and the
  // task is not claimed, and disableValue shows once it is.
  void Init(int need, int current, int reward, bool taken, const std::string& description);

  quarnel::ui::Slider* progressSlider = nullptr;
  quarnel::ui::Label* textProgress = nullptr;
  quarnel::ui::Label* rewardValue = nullptr;
  quarnel::ui::Label* descriptionTxt = nullptr;
  quarnel::SceneObject* disableValue = nullptr;
  quarnel::ui::Button* btn = nullptr;
  quarnel::ui::Image* buttonImg = nullptr;
  quarnel::ui::Label* txtBtn = nullptr;
  quarnel::Color takenColor;
  quarnel::Color canTakeColor;
  quarnel::Color disabledColor;
};

// The day's tasks, the points gathered and the threshold rewards; refreshed on every change of the day.
class DailyWindow final : public GUICrossmenuWindow, public IAnyDailyTaskListener {
 public:
  DailyWindow() : GUICrossmenuWindow(true) {}

  void OnAnyDailyTask(GlobalEntity* entity, const std::string& prevDate,
                      const std::shared_ptr<std::vector<DailyObj>>& dailies,
                      const std::shared_ptr<std::vector<bool>>& takenRew) override;

  quarnel::ui::Slider* slider = nullptr;
  quarnel::ui::Label* sliderText = nullptr;
  quarnel::ui::Label* totalText = nullptr;
  // One view per task and one per reward of the configuration; fewer is a scene fault.
  std::vector<DailyObjSlider*> sliders;
  std::vector<GUISliderHandler*> handlers;

 protected:
  void Initialize() override;

 private:
  void Refresh(const std::vector<DailyObj>& dailies, const std::vector<bool>& takenRew);
  void UpdateTasks(const SCRDailyTasks& config, const std::vector<DailyObj>& dailies);
  void UpdatePoints(const SCRDailyTasks& config, const std::vector<DailyObj>& dailies);
  void UpdateRewards(const SCRDailyTasks& config, const std::vector<bool>& takenRew);

  int _currentValue = 0;
  int _needValue = 0;
};

// "TaskComplete" claims task i, "RewardTaken" takes reward j; each only when allowed and not done yet.
class DailyWindowEventSystem final : public UiEventSystem {
 public:
  explicit DailyWindowEventSystem(Contexts& contexts);
  using ReactiveSystem::Execute;

 protected:
  void EventCatched(UiEntity* entity, const std::string& buttonEvent, int value) override;
};

// The daily window's systems.
class DailyWindowFeature final : public SystemTree {
 public:
  explicit DailyWindowFeature(Contexts& contexts);
};
