/*
 * Drives buttons, toggles, sliders and filled images on a test canvas and checks the state and
 * callbacks that result. Input goes in either as a simulated tap at screen point (400, 300) or as
 * a direct call on the widget. Listeners write into local counters or a shared change list, which
 * the tests compare with exact expected sequences. The toggle tests build on the same canvas
 * fixture and add a group with three members.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"
#include "tests/ui/UiFixture.h"

namespace quarnel::ui {
namespace {

class WidgetTest : public testing::UiFixture {
 protected:
  WidgetTest() : canvas(MakeCanvas("Menu")) {}
  Canvas& canvas;
};

TEST_F(WidgetTest, ButtonListenersCanBeAddedRemovedAndCleared) {
  Button& button = MakeImage("Buy", canvas.object(), {0, 0}, {100, 100}).object().AddComponent<Button>();
  std::vector<int> calls;
  // The value returned by Add is kept because Remove needs it to pick out one listener.
  const auto first = button.onClick().Add([&] { calls.push_back(1); });
  button.onClick().Add([&] { calls.push_back(2); });
  events().Tap(0, {400, 300});
  button.onClick().Remove(first);
  events().Tap(0, {400, 300});
  button.onClick().RemoveAll();
  events().Tap(0, {400, 300});
  // The first tap runs both listeners in the order they were added, giving 1, 2; the second gives
  // only 2, and the third adds nothing.
  EXPECT_EQ(calls, (std::vector<int>{1, 2, 2}));
}

TEST_F(WidgetTest, NonInteractableButtonKeepsItsListenersButDeliversNothing) {
  Button& button = MakeImage("Claim", canvas.object(), {0, 0}, {100, 100}).object().AddComponent<Button>();
  int clicks = 0;
  button.onClick().Add([&] { ++clicks; });
  button.SetInteractable(false);
  events().Tap(0, {400, 300});
  button.Click();
  EXPECT_EQ(clicks, 0);

  // The button's own flag is back on here, so the canvas group alone blocks the next tap.
  button.SetInteractable(true);
  CanvasGroup& group = canvas.object().AddComponent<CanvasGroup>();
  group.SetInteractable(false);
  events().Tap(0, {400, 300});
  EXPECT_EQ(clicks, 0);

  group.SetInteractable(true);
  events().Tap(0, {400, 300});
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(button.onClick().count(), 1u);

  button.object().SetActive(false);  // hidden by the object's activity
  button.Click();
  EXPECT_EQ(clicks, 1);
}

TEST_F(WidgetTest, AFaultyListenerDoesNotStopTheOthers) {
  Button& button = MakeImage("Buy", canvas.object(), {0, 0}, {100, 100}).object().AddComponent<Button>();
  int clicks = 0;
  // The throwing listener is added first, so an exception escaping the dispatch would keep the
  // counter at 0.
  button.onClick().Add([] { throw std::runtime_error("handler fault"); });
  button.onClick().Add([&] { ++clicks; });
  button.Click();
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(harness.Logged(LogType::Exception, "handler fault"));
}

// The base fixture is constructed first, so canvas is already bound when the group is created
// beneath it.
class ToggleTest : public WidgetTest {
 protected:
  ToggleTest() : group(Objects::Create("Tabs", &canvas.object().transform()).AddComponent<ToggleGroup>()) {
    for (int i = 0; i < 3; ++i) {
      // The x offsets are -200, 0 and 200, which puts toggle 1 at the centre, where the taps land.
      Image& image =
          MakeImage("Tab" + std::to_string(i), canvas.object(), {-200.0f + 200 * i, 0}, {100, 100});
      Toggle& toggle = image.object().AddComponent<Toggle>();
      toggle.SetGroup(&group);
      // The index is captured by value because the loop variable is gone by the time a listener
      // runs.
      toggle.onValueChanged().Add([this, i](bool on) { changes.emplace_back(i, on); });
      toggles.push_back(&toggle);
    }
  }
  ToggleGroup& group;
  std::vector<Toggle*> toggles;
  std::vector<std::pair<int, bool>> changes;
};

TEST_F(ToggleTest, SwitchingOneOnSwitchesTheOthersOffWithNotification) {
  toggles[0]->SetIsOn(true);
  toggles[1]->SetIsOn(true);
  EXPECT_FALSE(toggles[0]->isOn());
  EXPECT_TRUE(toggles[1]->isOn());
  // The toggle being switched off reports before the one that displaced it.
  EXPECT_EQ(changes, (std::vector<std::pair<int, bool>>{{0, true}, {0, false}, {1, true}}));
  changes.clear();
  toggles[1]->SetIsOn(true);  // no change, no notification
  EXPECT_TRUE(changes.empty());
}

TEST_F(ToggleTest, SilentSetsNotifyNobodyAndAllOffIsAllowed) {
  toggles[2]->SetIsOnWithoutNotify(true);
  toggles[0]->SetIsOnWithoutNotify(true);
  EXPECT_FALSE(toggles[2]->isOn());
  // Passing false keeps the listeners quiet, and the call clears the last toggle although clicks
  // could not do so under the group's default setting.
  group.SetAllTogglesOff(false);
  EXPECT_FALSE(group.AnyTogglesOn());
  EXPECT_TRUE(changes.empty());
}

TEST_F(ToggleTest, ClicksCannotSwitchTheLastOneOffUnlessTheGroupAllowsIt) {
  events().Tap(0, {400, 300});  // the middle toggle
  events().Tap(0, {400, 300});
  EXPECT_TRUE(toggles[1]->isOn());
  group.SetAllowSwitchOff(true);
  events().Tap(0, {400, 300});
  EXPECT_FALSE(toggles[1]->isOn());
  // Three taps give two entries, since the refused second tap notifies nobody.
  EXPECT_EQ(changes, (std::vector<std::pair<int, bool>>{{1, true}, {1, false}}));
}

TEST_F(ToggleTest, AGroupThatGoesIsForgottenByItsDisabledTogglesToo) {
  toggles[2]->object().SetActive(false);  // a hidden tab is not in the group's list
  Objects::Destroy(group.object());
  harness.Step();
  for (Toggle* toggle : toggles) EXPECT_EQ(toggle->group(), nullptr);
  toggles[2]->object().SetActive(true);  // enabling it again must not reach the freed group
  toggles[2]->SetIsOn(true);
  toggles[0]->SetIsOn(true);
  // With no group left, toggle 2 stays on even after toggle 0 is switched on.
  EXPECT_TRUE(toggles[2]->isOn());
}

TEST_F(ToggleTest, CheckMarkFollowsTheValue) {
  Image& mark = MakeImage("Check", toggles[0]->object(), {0, 0}, {20, 20});
  toggles[0]->SetGraphic(&mark);
  EXPECT_FALSE(mark.enabled());
  toggles[0]->SetIsOn(true);
  EXPECT_TRUE(mark.enabled());
  // Toggle 0 is switched off through the group here, and its mark must follow that route as well.
  toggles[1]->SetIsOn(true);
  EXPECT_FALSE(mark.enabled());
}

TEST_F(WidgetTest, SliderBarShowsTheClampedFraction) {
  RectTransform& bar = MakeRect("Health", canvas.object(), {0, 0}, {200, 20});
  RectTransform& fill = MakeRect("Fill", bar.object(), {0, 0}, {0, 0}, {0, 0}, {1, 1});
  Slider& slider = bar.object().AddComponent<Slider>();
  slider.SetFillRect(&fill);
  slider.SetValue(30.0f / 120.0f);
  // The fill starts with zero size, so its width comes from the slider: 30 / 120 = 0.25 of the
  // 200-wide bar is 50.
  EXPECT_NEAR(fill.size().x, 50, 1e-3f);
  slider.SetValue(1.5f);
  EXPECT_EQ(slider.value(), 1.0f);
  slider.SetValue(-1);
  EXPECT_EQ(fill.size().x, 0);
  // The clamped values above relied on the default range of 0 to 1; with 0 to 10, 7.5 normalizes
  // to 0.75 and the fill becomes 150 wide.
  slider.SetRange(0, 10);
  slider.SetValue(7.5f);
  EXPECT_NEAR(slider.normalizedValue(), 0.75f, 1e-6f);
  EXPECT_NEAR(fill.size().x, 150, 1e-3f);
}

TEST_F(WidgetTest, ImageFillAmountIsClamped) {
  Image& image = MakeImage("Bar", canvas.object(), {0, 0}, {200, 20});
  image.SetType(ImageType::Filled);
  image.SetFillAmount(1.7f);
  EXPECT_EQ(image.fillAmount(), 1.0f);
  image.SetFillAmount(-0.2f);
  EXPECT_EQ(image.fillAmount(), 0.0f);
}

}  // namespace
}  // namespace quarnel::ui
