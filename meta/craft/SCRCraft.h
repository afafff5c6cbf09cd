#pragma once

#include <array>

// The craft rules. Only the new-weapon level is needed outside the craft window so far.
struct SCRCraft {
  // Levels per player level, by rarity (common, rare, legendary).
  static constexpr std::array<float, 3> LVLEXP{1.0f, 0.5f, 0.25f};

  // b = (int)(LVLEXP[rarity] * playerLevel); b or b + 1, evenly. Error for a rarity outside 0..2.
  static int GetRandomLvl(int playerLevel, int rarity);
};
