/*
 * Decides from plain values whether a saved day of tasks goes on and which tasks and rewards can
 * be claimed, changing nothing it is given. A kept day shares its lists with the saved one, while
 * a new day gets its own.
 */
#include "meta/dailies/DailyRules.h"

#include "meta/NewDay.h"

namespace DailyRules {

Day StartDay(const Day& saved, const std::string& today, const SCRDailyTasks& config) {
  const std::size_t savedTasks = saved.dailies ? saved.dailies->size() : 0;
  const std::size_t savedRewards = saved.takenRew ? saved.takenRew->size() : 0;
  // Lists are indexed by configuration position, so a size mismatch renews both. The null checks
  // matter for an empty configuration, where a null list's size of 0 would match.
  const bool keep = !NewDay::Renews(saved.prevDate, today) && savedTasks == config.tasks.size() &&
                    savedRewards == config.rewards.size() && saved.dailies && saved.takenRew;
  if (keep) return saved;
  return {today, std::make_shared<std::vector<DailyObj>>(config.tasks.size()),
          std::make_shared<std::vector<bool>>(config.rewards.size(), false)};
}

bool CanClaimTask(const SCRDailyTasks& config, const Day& day, int i) {
  // A negative index would turn into a huge one in the cast below.
  if (i < 0 || !day.dailies) return false;
  const auto index = static_cast<std::size_t>(i);
  if (index >= config.tasks.size() || index >= day.dailies->size()) return false;
  const DailyObj& entry = (*day.dailies)[index];
  return !entry.taken && entry.value >= config.tasks[index].value;
}

bool CanTakeReward(const SCRDailyTasks& config, const Day& day, int j) {
  if (j < 0 || !day.dailies || !day.takenRew) return false;
  const auto index = static_cast<std::size_t>(j);
  if (index >= config.rewards.size() || index >= day.takenRew->size()) return false;
  return !(*day.takenRew)[index] && config.CurrentValue(*day.dailies) >= config.rewards[index].needPoint;
}

int RewardChest(int typeReward) {
  if (typeReward == 1) return 0;
  if (typeReward == 2) return 1;
  return -1;
}

}  // namespace DailyRules
