#pragma once

#include <vector>

#include "data/values/SaveControllerRecords.h"
#include "meta/chests/SCRChests.h"

class SCRWeapons;

// The pure rules of a chest: the rarity draw, the luck weights and the roll of the contents.
namespace ChestRoll {
using ChestRand = SaveControllerRecords::ChestProgress::ChestRand;
using WeaponObj = SaveControllerRecords::WeaponObj;

// The rarity at x in [0, total): the first index of non-zero weight whose running sum exceeds x. A zero
// weight is never picked; an x at or past the total (rounding) takes the last non-zero rarity. -1 when
// every weight is zero.
int IndexAt(const std::vector<float>& weights, float x);
// IndexAt with x drawn over the total of the weights.
int GetIndex(const std::vector<float>& weights);
// After drawing rarity r: r drops back to its base weight, every other rarity i gains
// a / S * base[i] / 10, a being r's weight before the change and S the sum of the base weights.
void AddPseudoValue(std::vector<float>& weights, const std::vector<float>& base, int r);
// Starts the luck of a chest from its base weights when it has none or another number of rarities.
void EnsureWeights(ChestRand& entry, const std::vector<float>& base);

// What one chest pays out.
struct Contents {
  int coins = 0;
  std::vector<WeaponObj> weapons;
};
// Rolls chest `kind`: coins and weapon count in [min, max) (min when equal), luck entries padded up to the
// kind, n weapons (rarity by luck, type weighted 6:1 for the chosen hero, level by the player level),
// sorted legendary first, then by level, highest first.
Contents Roll(const SCRChests& chests, int kind, std::vector<ChestRand>& luck, int chosenHero,
              int playerLevel, SCRWeapons& weapons);
// Higher rarity first, then higher level.
void SortWeapons(std::vector<WeaponObj>& list, SCRWeapons& weapons);
}  // namespace ChestRoll
