/*
 * Draws the day's tasks, points and threshold rewards, and passes button presses on to the claims.
 * The data comes from the DailyTask component, once in Initialize and then through the listener,
 * and Refresh spreads it over the views. A press goes the other way: it becomes a named button
 * event with an index, which DailyWindowEventSystem hands to DailyClaims. The window itself
 * changes no task, so a claim shows only when the changed component comes back through the
 * listener.
 */
#include "meta/dailies/DailyWindow.h"

#include "data/generated/Global/Global.h"
#include "data/generated/Ui/Ui.h"
#include "data/generated/components/GlobalComponents.h"
#include "data/generated/components/UiComponents.h"
#include "meta/dailies/DailyRules.h"
#include "meta/dailies/DailySystems.h"
#include "meta/dailies/SCRDailyTasks.h"
#include "meta/widgets/Holders.h"
#include "platform/core/Error.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "platform/locale/Localization.h"
#include "platform/locale/NumberFormat.h"
#include "platform/render/RenderWorld.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/Slider.h"

namespace {
// The search resumes behind the inserted value, so a value that contains the placeholder is not
// replaced again and the loop ends.
std::string ReplaceAll(std::string text, std::string_view placeholder, const std::string& value) {
  for (std::size_t at = text.find(placeholder); at != std::string::npos;
       at = text.find(placeholder, at + value.size()))
    text.replace(at, placeholder.size(), value);
  return text;
}

// A slider position: 3 of 12 gives 0.25. A whole of 0 or less gives 0, so a configuration without
// points does not divide by zero.
float Fraction(int part, int whole) {
  return whole > 0 ? static_cast<float>(part) / static_cast<float>(whole) : 0.0f;
}
}  // namespace

void DailyObjSlider::Init(int need, int current, int reward, bool taken, const std::string& description) {
  // The text and the bar both use this capped count: with a target of 10 and 13 events they show
  // 10/10 and a full bar.
  const int shown = DailyRules::Shown(need, current);
  const auto& texts = quarnel::locale::Localization::Shared();
  if (btn) btn->SetInteractable(shown >= need && !taken);
  if (disableValue) disableValue->SetActive(taken);
  if (rewardValue) rewardValue->SetText(quarnel::locale::FormatInt(reward));
  if (textProgress) textProgress->SetText(quarnel::locale::Format("{0}/{1}", {shown, need}));
  if (progressSlider) progressSlider->SetValue(Fraction(shown, need));
  if (descriptionTxt)
    descriptionTxt->SetText(ReplaceAll(texts.Text(description), VALUEKEY, quarnel::locale::FormatInt(need)));
  if (txtBtn) txtBtn->SetText(texts.Text(taken ? "Taken" : "Claim"));
  // The authored colours: canTakeColor while the target is not reached, disabledColor once it is.
  if (buttonImg) buttonImg->SetColor(taken ? takenColor : shown < need ? canTakeColor : disabledColor);
}

void DailyWindow::Initialize() {
  mainEntity()->AddGUIDailyWindow(this);
  // The day may already exist, and the listener registered below hears only of changes, so the
  // present state is drawn here first.
  if (global().hasDailyTask()) {
    const DailyTaskComponent& day = *global().dailyTask();
    Refresh(*day.dailies, *day.takenRew);
  }
  // Each lambda keeps its index by value. That index is the task number the claim receives, so the
  // views must stay in the order of the configured tasks.
  for (std::size_t i = 0; i < sliders.size(); ++i)
    if (sliders[i] && sliders[i]->btn)
      sliders[i]->btn->onClick().Add([this, i] { SetButtonEvent("TaskComplete", static_cast<int>(i)); });
  for (std::size_t j = 0; j < handlers.size(); ++j)
    if (handlers[j] && handlers[j]->btn)
      handlers[j]->btn->onClick().Add([this, j] { SetButtonEvent("RewardTaken", static_cast<int>(j)); });
  GlobalEntity* listener = global().CreateEntity();
  listener->AddAnyDailyTaskListener(this);
  listenerEntities.emplace_back(listener);
}

void DailyWindow::OnAnyDailyTask(GlobalEntity*, const std::string&,
                                 const std::shared_ptr<std::vector<DailyObj>>& dailies,
                                 const std::shared_ptr<std::vector<bool>>& takenRew) {
  if (dailies && takenRew) Refresh(*dailies, *takenRew);
}

// The points must be computed before the rewards, because UpdateRewards reads _currentValue and
// _needValue.
void DailyWindow::Refresh(const std::vector<DailyObj>& dailies, const std::vector<bool>& takenRew) {
  const SCRDailyTasks& config = SCRDailyTasks::Instance();
  UpdateTasks(config, dailies);
  UpdatePoints(config, dailies);
  UpdateRewards(config, takenRew);
}

void DailyWindow::UpdateTasks(const SCRDailyTasks& config, const std::vector<DailyObj>& dailies) {
  if (sliders.size() < dailies.size() || sliders.size() < config.tasks.size())
    throw quarnel::Error("the daily window has fewer task views than tasks",
                         "Author one DailyObjSlider per task of " + std::string(SCRDailyTasks::Path) + ".");
  // If the day and the configuration differ in length, the shorter one sets the limit; views
  // beyond it keep what they had.
  for (std::size_t i = 0; i < dailies.size() && i < config.tasks.size(); ++i) {
    const SCRDailyTasks::DailyTaskItem& task = config.tasks[i];
    if (sliders[i])
      sliders[i]->Init(task.value, dailies[i].value, task.rewardValue, dailies[i].taken, task.description);
  }
}

void DailyWindow::UpdatePoints(const SCRDailyTasks& config, const std::vector<DailyObj>& dailies) {
  // Only claimed tasks count: with claims worth 10 and 20 out of 100 points in all, the texts read
  // 30/100 and 30.
  _currentValue = config.CurrentValue(dailies);
  _needValue = config.TotalValue();
  if (sliderText) sliderText->SetText(quarnel::locale::Format("{0}/{1}", {_currentValue, _needValue}));
  if (totalText) totalText->SetText(quarnel::locale::Format("{0}", {_currentValue}));
}

void DailyWindow::UpdateRewards(const SCRDailyTasks& config, const std::vector<bool>& takenRew) {
  if (handlers.size() < takenRew.size() || handlers.size() < config.rewards.size())
    throw quarnel::Error(
        "the daily window has fewer reward views than rewards",
        "Author one GUISliderHandler per reward of " + std::string(SCRDailyTasks::Path) + ".");
  auto& render = quarnel::render::RenderWorld::Of(object().engine());
  for (std::size_t j = 0; j < takenRew.size() && j < config.rewards.size(); ++j) {
    GUISliderHandler* view = handlers[j];
    if (!view) continue;
    const SCRDailyTasks::RewardValue& reward = config.rewards[j];
    const bool taken = takenRew[j];
    // Reaching the threshold exactly is enough: at 30 points a reward with needPoint 30 can be
    // taken and one with 40 cannot.
    if (view->btn) view->btn->SetInteractable(!taken && _currentValue >= reward.needPoint);
    if (view->image)
      view->image->SetSprite(reward.sprite.empty() ? nullptr : render.loadTexture(reward.sprite).get());
    if (view->checkMark) view->checkMark->SetActive(taken);
    if (view->text) view->text->SetText(quarnel::locale::FormatInt(reward.needPoint));
  }
  // The bar measures the points against the sum of all tasks, not against the highest threshold.
  if (slider) slider->SetValue(Fraction(_currentValue, _needValue));
}

DailyWindowEventSystem::DailyWindowEventSystem(Contexts& contexts)
    : UiEventSystem(contexts, UiMatcher::GUIDailyWindow()) {}

// The strings must match those set in DailyWindow::Initialize; any other event is ignored. The
// value is the task or reward index.
void DailyWindowEventSystem::EventCatched(UiEntity*, const std::string& buttonEvent, int value) {
  // The claims check the progress, the points and the taken marks themselves: a stale press grants nothing.
  if (buttonEvent == "TaskComplete")
    DailyClaims::TaskComplete(*contexts.global, SCRDailyTasks::Instance(), value);
  else if (buttonEvent == "RewardTaken")
    DailyClaims::RewardTaken(*contexts.global, SCRDailyTasks::Instance(), value);
}

DailyWindowFeature::DailyWindowFeature(Contexts& contexts) : SystemTree("DailyWindow") {
  Add(std::make_shared<DailyWindowEventSystem>(contexts));
}
