#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/backends/GamesService.h"

namespace quarnel::backends {

// The local games service's achievements, kept in one JSON file (none: kept in memory only). Only the
// configured ids exist; a report for another id is ignored.
class AchievementStore {
 public:
  explicit AchievementStore(std::filesystem::path file) : file_(std::move(file)) {}

  // Sets the known achievements and their targets, then reads the stored progress.
  void Configure(const std::map<std::string, int>& targets);
  // False for an unknown id. Unlocking is idempotent.
  bool Unlock(const std::string& id);
  // Adds steps (none for steps <= 0); unlocks at the target. False for an unknown id.
  bool Increment(const std::string& id, int steps);
  std::vector<AchievementState> All() const;

 private:
  void Load();
  void Store() const;

  std::filesystem::path file_;
  std::map<std::string, AchievementState> states_;
};

}  // namespace quarnel::backends
