/*
 * Runs the daily task and save systems on a small task list and follows the progress from the
 * saved record into the component, through game events, and on to claims that pay coins or queue
 * chests. The record, the clock and the configuration are put in place before the systems are
 * added, since the saved progress is restored when the trees start. Events are counted inside the
 * change itself, but the copy in the save record is read after a Step.
 */
#include <memory>
#include <vector>

#include "data/generated/Game/Game.h"
#include "data/generated/Global/Global.h"
#include "data/generated/components/GlobalComponents.h"
#include "data/generated/components/UiComponents.h"
#include "meta/chests/ChestSystems.h"
#include "meta/dailies/DailySystems.h"
#include "meta/dailies/SCRDailyTasks.h"
#include "platform/engine/Device.h"
#include "platform/engine/Engine.h"
#include "runtime/save/SaveController.h"
#include "tests/meta/MetaFixture.h"
#include "tests/support/FixtureContent.h"

namespace {
class DailyFlowTest : public MetaFixture {
 protected:
  quarnel::testing::FixtureContent content{&h.engine().resources()};

  DailyFlowTest() {
    // In the task list below an entry is target, event kind, text and points, so the first task
    // asks for two kills and is worth 20 points.
    auto config = std::make_shared<SCRDailyTasks>();
    // Two tasks on kills (each counts every event), one on pick-ups, one on purchases.
    config->tasks = {{2, 0, "kill", 20}, {1, 0, "kill more", 20}, {1, 2, "collect", 20}, {1, 4, "buy", 40}};
    // An entry starts with the points needed and the reward type. Type 9 is one that the claims do
    // not know.
    config->rewards = {{20, 0, ""}, {40, 1, ""}, {100, 2, ""}, {20, 9, ""}};
    content.Put(config);
    h.engine().device().SetUtcClock([] { return std::time_t{1798329600}; });  // 2026-12-27
    // One kill is saved under the date the clock gives, so the start counts as the same day and
    // keeps it.
    auto& record = SaveController::Instance().Dailies;
    record.prevDate = "2026-12-27";
    record.dailies = std::make_shared<std::vector<DailyObj>>(
        std::vector<DailyObj>{{1, false}, {0, false}, {0, false}, {0, false}});
    record.rewardsTaken = std::make_shared<std::vector<bool>>(4, false);
    // The request queue is static and outlives a test, so it is emptied here and again in the
    // destructor.
    ChestRequests::Clear();
    global().SetMoney(0);
    global_->Add(std::make_shared<DailyTaskSystem>(contexts(), services()));
    global_->Add(std::make_shared<DailySaveSystem>(contexts()));
    RunTrees();
    Step();
  }
  ~DailyFlowTest() override { ChestRequests::Clear(); }
  const std::vector<DailyObj>& dailies() { return *global().dailyTask()->dailies; }
  const SCRDailyTasks& config() { return SCRDailyTasks::Instance(); }
};
}  // namespace

TEST_F(DailyFlowTest, TodaysSavedProgressIsRestoredAndEventsCountAtOnce) {
  EXPECT_EQ(global().dailyTask()->prevDate, "2026-12-27");
  EXPECT_EQ(dailies()[0].value, 1);
  // One frame with kills replaces the unique record once: both kill tasks count 1.
  contexts().game->ReplaceDeadEnemy(2);
  EXPECT_EQ(dailies()[0].value, 2) << "counted synchronously, inside the change";
  EXPECT_EQ(dailies()[1].value, 1);
  contexts().game->ReplaceDeadEnemy(3);
  EXPECT_EQ(dailies()[0].value, 3);
  // Coins (id -1) do not count as a pick-up; a weapon does.
  contexts().game->CreateEntity()->AddCollectedReward(-1, 10, 0);
  EXPECT_EQ(dailies()[2].value, 0);
  contexts().game->CreateEntity()->AddCollectedReward(4, 1, 0);
  EXPECT_EQ(dailies()[2].value, 1);
  global().ReplaceBoughtShop(1, 500);
  global().ReplaceBoughtShop(1, 500);
  EXPECT_EQ(dailies()[3].value, 2) << "every replace of a purchase counts";
  // The saved kill and the two kill events above make the 3 that the record must hold after this
  // step.
  Step();
  EXPECT_EQ((*SaveController::Instance().Dailies.dailies)[0].value, 3) << "mirrored into the record";
}

TEST_F(DailyFlowTest, ClaimsGrantOnlyWhenAllowedAndNeverTwice) {
  EXPECT_FALSE(DailyClaims::TaskComplete(global(), config(), 0)) << "1 of 2 kills";
  EXPECT_FALSE(DailyClaims::RewardTaken(global(), config(), 0)) << "no points yet";
  // This kill completes both kill tasks: it is the second for the target of 2 and the first for
  // the target of 1.
  contexts().game->ReplaceDeadEnemy(1);
  EXPECT_TRUE(DailyClaims::TaskComplete(global(), config(), 0));
  EXPECT_FALSE(DailyClaims::TaskComplete(global(), config(), 0)) << "the taken mark is checked";
  // The 20 points of task 0 are just enough for the first reward, which pays the 500 coins checked
  // next.
  EXPECT_TRUE(DailyClaims::RewardTaken(global(), config(), 0));
  EXPECT_EQ(global().money()->Value(), 500);
  EXPECT_FALSE(DailyClaims::RewardTaken(global(), config(), 0)) << "no double coins";
  EXPECT_EQ(global().money()->Value(), 500);
  EXPECT_TRUE(ChestRequests::empty());
  // Claiming this task brings the points to 20 + 20 = 40, which is what the second reward asks
  // for.
  EXPECT_TRUE(DailyClaims::TaskComplete(global(), config(), 1));
  EXPECT_TRUE(DailyClaims::RewardTaken(global(), config(), 1));
  ASSERT_FALSE(ChestRequests::empty());
  EXPECT_EQ(ChestRequests::Pop(), 0) << "reward type 1 is chest kind 0";
  EXPECT_TRUE(DailyClaims::RewardTaken(global(), config(), 3)) << "an unknown type is taken";
  EXPECT_TRUE(ChestRequests::empty()) << "... and grants nothing";
  EXPECT_EQ(global().money()->Value(), 500);
  // Index 7 lies past the four rewards and must be refused.
  EXPECT_FALSE(DailyClaims::RewardTaken(global(), config(), 7));
}

TEST_F(DailyFlowTest, ANewDayStartsOver) {
  // 86400 seconds later the UTC date is the next day, while the saved record still carries the old
  // date and its one kill.
  h.engine().device().SetUtcClock([] { return std::time_t{1798329600 + 86400}; });
  DailyTaskSystem next(contexts(), services());
  // The old component is removed first, so what is read afterwards comes from this Initialize.
  global().RemoveDailyTask();
  next.Initialize();
  EXPECT_EQ(global().dailyTask()->prevDate, "2026-12-28");
  for (const DailyObj& entry : dailies()) EXPECT_EQ(entry.value, 0);
}
