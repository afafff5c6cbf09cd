#pragma once

#include <algorithm>

// The largest progress values the game's formulas compute without overflow. Values from outside (the
// stored save, a cloud copy, the console) are checked against them where they come in.
namespace ProgressLimits {

// The last player level: the experience curve (130 * level + 1070) and the level points stay far inside
// an int; a level beyond it becomes this one.
inline constexpr int kMaxLevel = 10000;
// Experience inside a level, coins and crystals: a run's rewards and the prices are added to them.
inline constexpr int kMaxExp = 1'000'000'000;
inline constexpr int kMaxCurrency = 1'000'000'000;
// Weapon damage and craft experience grow with the level; chests give about the player's level and each
// craft adds one.
inline constexpr int kMaxWeaponLevel = 100'000;

// `value + add`, no larger than `most`: what the game adds at run time stays what a later load accepts.
inline int AddCapped(int value, int add, int most) {
  return static_cast<int>(std::min<long long>(static_cast<long long>(value) + add, most));
}

}  // namespace ProgressLimits
