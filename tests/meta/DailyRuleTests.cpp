/*
 * Tests the daily rules on plain data, without a scene or systems: when a day starts over, when a
 * task or a reward may be claimed, which chest a reward type gives and which configurations are
 * refused. Points come from tasks marked as taken, so claiming tasks is what opens the rewards.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "meta/dailies/DailyRules.h"
#include "meta/dailies/SCRDailyTasks.h"
#include "platform/core/Error.h"

namespace {
SCRDailyTasks Config() {
  SCRDailyTasks config;
  config.tasks = {{10, 0, "kill", 20}, {1, 1, "craft", 30}};
  config.rewards = {{20, 0, ""}, {50, 1, ""}};
  return config;
}
// Puts the lists behind shared pointers, so copies of the returned Day refer to the same lists.
DailyRules::Day Saved(const std::string& date, std::vector<DailyObj> dailies, std::vector<bool> taken) {
  return {date, std::make_shared<std::vector<DailyObj>>(std::move(dailies)),
          std::make_shared<std::vector<bool>>(std::move(taken))};
}
}  // namespace

TEST(DailyStart, RestartsOnANewUtcDayOrAChangedListAndKeepsTodaysProgress) {
  const SCRDailyTasks config = Config();
  const auto progressed = Saved("2026-12-27", {{4, false}, {1, true}}, {true, false});
  struct Row {
    const char* name;
    DailyRules::Day saved;
    bool kept;
  };
  // A saved day is kept when its date matches and both lists have the configured length. The other
  // rows break at least one of these conditions.
  const Row rows[] = {
      {"same day", progressed, true},
      {"next day", Saved("2026-12-26", {{4, false}, {1, true}}, {true, false}), false},
      {"first start", DailyRules::Day{}, false},
      {"one more task configured", Saved("2026-12-27", {{4, false}}, {true, false}), false},
      {"one more reward configured", Saved("2026-12-27", {{4, false}, {1, true}}, {true}), false},
  };
  for (const Row& row : rows) {
    const auto day = DailyRules::StartDay(row.saved, "2026-12-27", config);
    EXPECT_EQ(day.prevDate, "2026-12-27") << row.name;
    // The sizes are asserted, not just expected, because entries are indexed below.
    ASSERT_EQ(day.dailies->size(), 2u) << row.name;
    ASSERT_EQ(day.takenRew->size(), 2u) << row.name;
    if (row.kept) {
      // This compares the pointers and not the contents, so progress counted later lands in the
      // saved list as well.
      EXPECT_EQ(day.dailies, row.saved.dailies) << "the component shares the saved lists";
      EXPECT_EQ((*day.dailies)[0].value, 4);
    } else {
      for (const DailyObj& entry : *day.dailies) EXPECT_TRUE(entry.value == 0 && !entry.taken) << row.name;
      for (bool taken : *day.takenRew) EXPECT_FALSE(taken) << row.name;
    }
  }
}

TEST(DailyClaims, TaskAndRewardClaimsCheckEligibilityAndTheTakenMark) {
  const SCRDailyTasks config = Config();
  // Task 0 stands at 9 of 10 and task 1 at 3 of 1.
  auto day = Saved("d", {{9, false}, {3, false}}, {false, false});
  EXPECT_FALSE(DailyRules::CanClaimTask(config, day, 0)) << "below the target";
  EXPECT_TRUE(DailyRules::CanClaimTask(config, day, 1)) << "past the target";
  EXPECT_FALSE(DailyRules::CanTakeReward(config, day, 0)) << "no points yet";
  (*day.dailies)[1].taken = true;
  EXPECT_FALSE(DailyRules::CanClaimTask(config, day, 1)) << "a second claim grants nothing";
  // Task 1 is the one marked as taken, so its 30 points count. They reach the first reward at 20
  // but not the second at 50.
  EXPECT_EQ(config.CurrentValue(*day.dailies), 30);
  EXPECT_EQ(config.TotalValue(), 50);
  EXPECT_TRUE(DailyRules::CanTakeReward(config, day, 0));
  EXPECT_FALSE(DailyRules::CanTakeReward(config, day, 1));
  (*day.takenRew)[0] = true;
  EXPECT_FALSE(DailyRules::CanTakeReward(config, day, 0)) << "no double coins";
  // With two entries, index 2 is the first one past the end.
  for (int index : {-1, 2, 99}) {
    EXPECT_FALSE(DailyRules::CanClaimTask(config, day, index));
    EXPECT_FALSE(DailyRules::CanTakeReward(config, day, index));
  }
}

TEST(DailyClaims, RewardTypesAndTheCappedProgressShown) {
  // For types 1 and 2 the chest kind is the type minus one, and -1 means that the reward gives no
  // chest.
  EXPECT_EQ(DailyRules::RewardChest(1), 0);
  EXPECT_EQ(DailyRules::RewardChest(2), 1);
  EXPECT_EQ(DailyRules::RewardChest(0), -1);
  EXPECT_EQ(DailyRules::RewardChest(7), -1);
  // The target caps the value shown: 14 of 10 reads as 10, while 4 of 10 stays 4.
  EXPECT_EQ(DailyRules::Shown(10, 14), 10);
  EXPECT_EQ(DailyRules::Shown(10, 4), 4);
}

TEST(DailyConfig, RefusesAnUnknownEventKindAndBadTargets) {
  // Wraps one task in a configuration whose other parts parse, so a refusal can be put down to the
  // task.
  const auto text = [](const std::string& task) {
    return R"({"kind":"config","type":"SCRDailyTasks","fields":{"tasks":[)" + task +
           R"(],"rewards":[{"needPoint":10,"typeReward":1}]}})";
  };
  // Event kind 4 is accepted here and kind 5 is refused below, which marks the upper end of the
  // range.
  const auto config =
      SCRDailyTasks::Parse(text(R"({"value":3,"observeValue":4,"rewardValue":5})"), "CNFDailyTask");
  EXPECT_EQ(config->tasks[0].observeValue, 4);
  EXPECT_EQ(config->rewards[0].typeReward, 1);
  for (const char* task : {R"({"value":3,"observeValue":5})", R"({"value":0})", R"({"rewardValue":-1})"})
    EXPECT_THROW(SCRDailyTasks::Parse(text(task), "CNFDailyTask"), quarnel::Error) << task;
}
