#pragma once

// The player's experience curve.
struct Experience {
  // Experience needed to leave `level`: 130 * level + 1070.
  static int GetNeedLevelExp(int level) { return 130 * level + 1070; }
  // While exp is strictly above the need of the level: spend it and go up one level. True when a level
  // was gained; the remainder stays in exp.
  static bool GetLevelFromExp(int& level, int& exp);
};
