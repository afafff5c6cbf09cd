/*
 * Checks the daily tasks at three depths: one task's view filled by hand, the whole page inside
 * the launched menu, and the badge that points to it. The page and badge tests work on the daily
 * task component of the global context, which holds the progress and claim of the tasks and a flag
 * per reward. They replace that component or click a button, then step a frame before reading the
 * result, because systems and views react during the step. Chest requests go through a static
 * queue, which has to be emptied around its use.
 */
#include <memory>
#include <string>
#include <vector>

#include "data/generated/Global/Global.h"
#include "data/generated/Global/GlobalEventSystems.h"
#include "data/generated/components/GlobalComponents.h"
#include "data/generated/components/UiComponents.h"
#include "meta/chests/ChestSystems.h"
#include "meta/dailies/DailyWindow.h"
#include "meta/dailies/SCRDailyTasks.h"
#include "meta/menu/Highlights.h"
#include "meta/widgets/Holders.h"
#include "platform/core/Error.h"
#include "platform/engine/Objects.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/Slider.h"
#include "runtime/save/SaveController.h"
#include "tests/meta/MetaFixture.h"
#include "tests/meta/ShippedMenu.h"
#include "tests/support/FixtureContent.h"

namespace {
using quarnel::Color;

// Builds a task view by hand and wires its fields, so no shipped scene is needed. The claim button
// and its image share one object; the other widgets each get a child of their own.
class TaskViewTest : public MetaFixture {
 protected:
  TaskViewTest() {
    quarnel::SceneObject& root = quarnel::Objects::Create("Task");
    view = &root.AddComponent<DailyObjSlider>();
    auto child = [&root](const char* name) -> quarnel::SceneObject& {
      quarnel::SceneObject& o = quarnel::Objects::Create(name);
      o.transform().SetParent(&root.transform(), false);
      return o;
    };
    view->progressSlider = &child("Progress").AddComponent<quarnel::ui::Slider>();
    view->textProgress = &child("Text").AddComponent<quarnel::ui::Label>();
    view->rewardValue = &child("Reward").AddComponent<quarnel::ui::Label>();
    view->descriptionTxt = &child("Description").AddComponent<quarnel::ui::Label>();
    view->disableValue = &child("Done");
    quarnel::SceneObject& claim = child("Claim");
    view->btn = &claim.AddComponent<quarnel::ui::Button>();
    view->buttonImg = &claim.AddComponent<quarnel::ui::Image>();
    view->txtBtn = &child("Label").AddComponent<quarnel::ui::Label>();
    // Each colour has its own red value, so the red channel alone tells which one the view
    // applied. Go by the expected rows rather than the field names: 0.2 goes with a task short of
    // its target, 0.3 with a claimable one and 0.1 with a claimed one.
    view->takenColor = Color{0.1f, 0.1f, 0.1f, 1};
    view->canTakeColor = Color{0.2f, 0.2f, 0.2f, 1};
    view->disabledColor = Color{0.3f, 0.3f, 0.3f, 1};
  }
  DailyObjSlider* view = nullptr;
};
}  // namespace

TEST_F(TaskViewTest, ProgressIsShownCappedAndTheButtonFollowsTheClaim) {
  struct Row {
    int need, current;
    bool taken;
    const char* shown;
    float fill;
    bool claimable;
    float colour;  // the red channel of the authored colour expected
  };
  // One view takes the four rows in turn, so Init must also undo what the row before it set. A
  // current of 14 against a need of 10 is capped in both text and fill, at 10/10 and 1, and the
  // last two rows differ in the claim flag alone.
  for (const Row& row :
       {Row{10, 3, false, "3/10", 0.3f, false, 0.2f}, Row{10, 10, false, "10/10", 1, true, 0.3f},
        Row{10, 14, false, "10/10", 1, true, 0.3f}, Row{10, 14, true, "10/10", 1, false, 0.1f}}) {
    SCOPED_TRACE(std::to_string(row.need) + " " + std::to_string(row.current) + (row.taken ? " taken" : ""));
    view->Init(row.need, row.current, 20, row.taken, "Kill {VALUE}, then {VALUE} more");
    EXPECT_EQ(view->textProgress->text(), row.shown);
    EXPECT_FLOAT_EQ(view->progressSlider->value(), row.fill);
    EXPECT_EQ(view->btn->interactable(), row.claimable);
    EXPECT_EQ(view->disableValue->activeSelf(), row.taken);
    EXPECT_FLOAT_EQ(view->buttonImg->color().r, row.colour);
    EXPECT_EQ(view->rewardValue->text(), "20");
    EXPECT_EQ(view->descriptionTxt->text(), "Kill 10, then 10 more") << "every placeholder is the target";
  }
}

namespace {
// The shipped daily page: five tasks of 20 points (kills 30, upgrade 1, pick-ups 10, stages 2, purchase 1)
// and rewards at 40 (500 coins), 60 (chest 0) and 100 (chest 1).
class DailyWindowFlow : public ShippedMenu {
 protected:
  // The queue is static, so a request left in it would reach the next test in the same process.
  ~DailyWindowFlow() override { ChestRequests::Clear(); }

  // Writes the progress into the shared list, then replaces the component with the same pointers
  // so that the change goes through the context; claims stay as they are. The list is indexed
  // without a check: values must not be longer than it, and a shorter one leaves the remaining
  // tasks alone.
  void SetProgress(const std::vector<int>& values) {
    const DailyTaskComponent& day = *global().dailyTask();
    for (std::size_t i = 0; i < values.size(); ++i) (*day.dailies)[i].value = values[i];
    global().ReplaceDailyTask(day.prevDate, day.dailies, day.takenRew);
  }
  DailyWindow& Window() { return *At("MenuCanvas/DailiesPage").GetComponent<DailyWindow>(); }
  DailyObjSlider& Task(int i) {
    return *At("MenuCanvas/DailiesPage/Panel/Tasks/Task" + std::to_string(i)).GetComponent<DailyObjSlider>();
  }
  GUISliderHandler& Reward(int j) {
    return *At("MenuCanvas/DailiesPage/Panel/Points/Bar/Reward" + std::to_string(j))
                .GetComponent<GUISliderHandler>();
  }
  // The step gives the systems a frame to act on the click, so callers can check the outcome at
  // once.
  void Click(quarnel::ui::Button* button) {
    button->Click();
    Step();
  }
  bool Badge() { return At("MenuCanvas/MainPage/Pages/Dailies/Badge").activeSelf(); }
  const std::vector<DailyObj>& Dailies() { return *global().dailyTask()->dailies; }
  const std::vector<bool>& Taken() { return *global().dailyTask()->takenRew; }
};
}  // namespace

TEST_F(DailyWindowFlow, ClaimsPayOnceFromTheWindowAndAreKeptAfterARestart) {
  Launch();
  EXPECT_FALSE(Badge()) << "a fresh day has nothing to claim";
  // Against the targets 30, 1, 10, 2 and 1 this makes tasks 0, 1 and 4 claimable and leaves 2 and
  // 3 short. The claims below can reach 60 points, enough for the first two rewards but not for
  // the third.
  SetProgress({45, 1, 3, 0, 1});
  Step();
  EXPECT_TRUE(Badge());
  OpenPage("Dailies");
  EXPECT_EQ(Task(0).textProgress->text(), "30/30") << "progress past the target shows the target";
  EXPECT_FALSE(Task(2).btn->interactable());
  EXPECT_FALSE(Reward(0).btn->interactable());

  Click(Task(0).btn);
  EXPECT_TRUE(Dailies()[0].taken);
  EXPECT_EQ(Window().totalText->text(), "20");
  EXPECT_FALSE(Task(0).btn->interactable());
  // The second claim makes 20 + 20 = 40 points, exactly the first threshold, so reaching it must
  // be enough.
  Click(Task(1).btn);
  EXPECT_EQ(Window().sliderText->text(), "40/100");
  EXPECT_TRUE(Reward(0).btn->interactable()) << "the threshold opens in the frame of the claim";

  // Read just before the click, so the checks do not depend on the balance the menu starts with.
  const int coins = global().money()->Value();
  Click(Reward(0).btn);
  EXPECT_EQ(global().money()->Value(), coins + 500);
  EXPECT_TRUE(Reward(0).checkMark->activeSelf());
  // Presses that reach the handler anyway (a stale view) grant nothing.
  Window().SetButtonEvent("RewardTaken", 0);
  Step();
  Window().SetButtonEvent("TaskComplete", 2);
  Step();
  EXPECT_EQ(global().money()->Value(), coins + 500) << "no second 500 coins";
  EXPECT_FALSE(Dailies()[2].taken) << "3 of 10 pick-ups cannot be claimed";

  Click(Task(4).btn);
  // Emptied first, so the request found below can only come from this click.
  ChestRequests::Clear();
  Click(Reward(1).btn);
  ASSERT_FALSE(ChestRequests::empty()) << "reward type 1 asks for a chest";
  // The value is the chest's index, 0 for the reward at 60 points. The queue being empty
  // afterwards shows that one click asks once.
  EXPECT_EQ(ChestRequests::Pop(), 0);
  EXPECT_TRUE(ChestRequests::empty());
  EXPECT_FALSE(Badge()) << "nothing left to claim: 60 of the 100 points the last reward needs";

  QuitAndLaunch();
  EXPECT_EQ(Taken(), (std::vector<bool>{true, true, false}));
  for (int i : {0, 1, 4}) EXPECT_TRUE(Dailies()[static_cast<std::size_t>(i)].taken) << i;
  EXPECT_FALSE(Dailies()[2].taken);
  // The raw 45 is what gets saved; the cap at 30 belongs to the display.
  EXPECT_EQ(Dailies()[0].value, 45);
  EXPECT_GE(global().money()->Value(), coins + 500);
  OpenPage("Dailies");
  EXPECT_FALSE(Reward(0).btn->interactable()) << "a taken reward stays taken";
  EXPECT_EQ(Window().sliderText->text(), "60/100");
}

namespace {
// Two tasks with targets 2 and 1, worth 20 points each, and one reward at 40, so the reward opens
// only when both tasks are claimed.
class DailyBadgeTest : public MetaFixture {
 protected:
  quarnel::testing::FixtureContent content{&h.engine().resources()};

  DailyBadgeTest() {
    auto config = std::make_shared<SCRDailyTasks>();
    config->tasks = {{2, 0, "kill", 20}, {1, 2, "collect", 20}};
    config->rewards = {{40, 0, ""}};
    content.Put(config);
    clean->Add(std::make_shared<GlobalEventSystems>(contexts()));
    RunTrees();
  }
};
}  // namespace

TEST_F(DailyBadgeTest, LitForAClaimableTaskOrAReachedRewardEvenWhenEveryTaskIsClaimed) {
  struct Row {
    std::vector<DailyObj> dailies;
    bool rewardTaken;
    bool lit;
    const char* why;
  };
  quarnel::SceneObject& button = quarnel::Objects::Create("Dailies");
  quarnel::SceneObject& badgeObject = quarnel::Objects::Create("Badge", &button.transform());
  auto& badge = button.AddComponent<DailyHighlight>();
  badge.go = &badgeObject;
  global().SetDailyTask("2026-12-27", std::make_shared<std::vector<DailyObj>>(2),
                        std::make_shared<std::vector<bool>>(1, false));
  // No frame is stepped before the check, so Initialize itself has to bring the badge into line
  // with the component.
  badge.Initialize();
  EXPECT_FALSE(badgeObject.activeSelf()) << "a fresh day";
  // Each pair is progress and claim. In the second row task 0 has paid its 20 points and task 1
  // stands at 0 of 1, so nothing is open. In the third row 20 + 20 = 40 points open the reward,
  // which must keep the badge lit although no task is left to claim.
  for (const Row& row : {Row{{{2, false}, {0, false}}, false, true, "a task at its target"},
                         Row{{{5, true}, {0, false}}, false, false, "20 points of 40, the other task short"},
                         Row{{{5, true}, {1, true}}, false, true, "every task claimed, the reward reached"},
                         Row{{{5, true}, {1, true}}, true, false, "the reward taken"}}) {
    SCOPED_TRACE(row.why);
    global().ReplaceDailyTask("2026-12-27", std::make_shared<std::vector<DailyObj>>(row.dailies),
                              std::make_shared<std::vector<bool>>(1, row.rewardTaken));
    Step();
    EXPECT_EQ(badgeObject.activeSelf(), row.lit);
  }
}
