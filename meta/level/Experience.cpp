/*
 * Spends experience on levels one at a time, updating the caller's level and remainder in place.
 */
#include "meta/level/Experience.h"

bool Experience::GetLevelFromExp(int& level, int& exp) {
  bool raised = false;
  // The need is computed again after each gain because it grows with the level. Below the cap,
  // level 1 with exactly 1200 stays put, while 1201 gives level 2 with 1 left over.
  for (int need = GetNeedLevelExp(level); exp > need && level < ProgressLimits::kMaxLevel;
       need = GetNeedLevelExp(level)) {
    exp -= need;
    ++level;
    raised = true;
  }
  return raised;
}
