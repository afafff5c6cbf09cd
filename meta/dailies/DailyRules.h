#pragma once

#include <memory>
#include <string>
#include <vector>

#include "data/values/ShopValues.h"
#include "meta/dailies/SCRDailyTasks.h"

// The pure rules of a day of tasks: when it starts over, what may be claimed, what a task view shows.
namespace DailyRules {
// A day of tasks as the DailyTask component holds it; prevDate is the UTC date it started.
struct Day {
  std::string prevDate;
  std::shared_ptr<std::vector<DailyObj>> dailies;
  std::shared_ptr<std::vector<bool>> takenRew;
};

// The saved day unless the date moved forward past it or it does not fit the configuration, else a fresh
// one dated today. Null saved lists count as empty.
Day StartDay(const Day& saved, const std::string& today, const SCRDailyTasks& config);

// Task i reached its target and is not claimed yet (false for an index without a task or entry).
bool CanClaimTask(const SCRDailyTasks& config, const Day& day, int i);
// The day's points reach reward j and it is not taken yet (false for an index without a reward or entry).
bool CanTakeReward(const SCRDailyTasks& config, const Day& day, int j);

// Coins a reward type grants (type 0), else 0.
constexpr int RewardCoins = 500;
// The chest kind a reward type requests (types 1 and 2), else -1.
int RewardChest(int typeReward);

// The progress a task view shows: never past the target.
inline int Shown(int need, int current) {
  return current < need ? current : need;
}
}  // namespace DailyRules
