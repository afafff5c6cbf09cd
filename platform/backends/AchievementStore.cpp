/*
 * Keeps achievement progress in a map built from the configured targets and mirrors it to JSON.
 * Configure has to run first, since it creates the entries that loading fills in and that reports
 * look up. Each report that changes an entry rewrites the whole file.
 */
#include "platform/backends/AchievementStore.h"

#include <algorithm>
#include <climits>

#include "platform/backends/FileIo.h"
#include "platform/backends/JsonFields.h"
#include "platform/core/Log.h"

namespace quarnel::backends {

using json = Json;

void AchievementStore::Configure(const std::map<std::string, int>& targets) {
  states_.clear();
  // A target below 1 becomes 1, so a fresh entry with 0 steps never starts out complete.
  for (const auto& [id, target] : targets) states_[id] = {id, 0, std::max(1, target), false};
  Load();
}

bool AchievementStore::Unlock(const std::string& id) {
  auto found = states_.find(id);
  if (found == states_.end()) return false;
  if (!found->second.unlocked) {
    found->second.unlocked = true;
    found->second.steps = found->second.target;
    Store();
  }
  return true;
}

bool AchievementStore::Increment(const std::string& id, int steps) {
  auto found = states_.find(id);
  if (found == states_.end()) return false;
  AchievementState& state = found->second;
  if (steps <= 0 || state.unlocked) return true;
  // Comparing with the remaining steps avoids overflowing the sum: at 7 of 10, adding 5 exceeds
  // the 3 left and gives 10.
  state.steps = steps > state.target - state.steps ? state.target : state.steps + steps;
  state.unlocked = state.steps >= state.target;
  Store();
  return true;
}

std::vector<AchievementState> AchievementStore::All() const {
  std::vector<AchievementState> all;
  for (const auto& [id, state] : states_) all.push_back(state);
  return all;
}

void AchievementStore::Load() {
  if (file_.empty()) return;
  const auto bytes = ReadFileBytes(file_, 1u << 20);
  if (!bytes) return;
  const json j = ParseFileJson(*bytes, file_.string());
  if (!j.is_object()) {
    Log::Warning("achievements: " + file_.string() + " is damaged; progress starts again");
    return;
  }
  // Stored ids that are not configured are skipped, and the next Store leaves them out of the
  // file.
  for (auto& [id, state] : states_) {
    const auto stored = j.find(id);
    if (stored == j.end() || !stored->is_object()) continue;
    const auto steps = Field(*stored, "steps", 0);
    // Targets may have changed since the file was written: 8 stored steps against a target of 5
    // become 5 and unlock.
    state.steps = std::clamp(steps, 0, state.target);
    state.unlocked = Field(*stored, "unlocked", false) || state.steps >= state.target;
    if (state.unlocked) state.steps = state.target;
  }
}

void AchievementStore::Store() const {
  if (file_.empty()) return;
  json j = json::object();
  for (const auto& [id, state] : states_) j[id] = {{"steps", state.steps}, {"unlocked", state.unlocked}};
  WriteFileAtomically(file_, j.dump(2));
}

}  // namespace quarnel::backends
