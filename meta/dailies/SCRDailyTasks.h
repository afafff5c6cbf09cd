#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/values/ShopValues.h"

class ContentCatalogue;

// The daily tasks and their point thresholds ("Configs/CNFDailyTask").
class SCRDailyTasks {
 public:
  static constexpr std::string_view Path = "Configs/CNFDailyTask";
  // Event kinds a task can count: kills, upgrades, pick-ups, stages, purchases.
  static constexpr int ObserveKinds = 5;

  struct DailyTaskItem {
    int value = 0;         // target count
    int observeValue = 0;  // event kind, 0..ObserveKinds-1
    // Localisation key; "{VALUE}" in its text is the target.
    std::string description;
    int rewardValue = 0;  // points a claim gives
  };
  struct RewardValue {
    int needPoint = 0;  // points the day must reach
    // 0: 500 coins, 1: chest 0, 2: chest 1, anything else: nothing.
    int typeReward = 0;
    std::string sprite;  // texture path of the reward's icon; empty: none
  };
  std::vector<DailyTaskItem> tasks;
  std::vector<RewardValue> rewards;

  // The tasks of the current content catalogue, which owns them.
  static const SCRDailyTasks& Instance();
  // Reads and checks the file from the catalogue's resources, for the catalogue to keep.
  static std::shared_ptr<SCRDailyTasks> Load(ContentCatalogue& content);
  // Reads and checks it: targets of 1 or more, event kinds 0..4, points 0 or more. `file` names it in
  // errors.
  static std::shared_ptr<SCRDailyTasks> Parse(std::string_view text, std::string_view file);

  // The points of every task.
  int TotalValue() const;
  // The points of the claimed tasks (entries beyond the tasks are ignored).
  int CurrentValue(const std::vector<DailyObj>& dailies) const;
};
