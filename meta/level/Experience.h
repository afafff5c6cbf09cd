#pragma once

#include <algorithm>

#include "data/values/ProgressLimits.h"

// The player's experience curve.
struct Experience {
  // Experience needed to leave `level`: 130 * level + 1070; the curve stops at the last level.
  static int GetNeedLevelExp(int level) { return 130 * std::min(level, ProgressLimits::kMaxLevel) + 1070; }
  // While exp is strictly above the need of the level and the level is below the last one: spend it and go
  // up one level. True when a level was gained; the remainder stays in exp.
  static bool GetLevelFromExp(int& level, int& exp);
};
