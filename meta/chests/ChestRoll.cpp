/*
 * Turns a chest kind, the player's luck and level into coins and weapons. For each weapon, Roll
 * draws a rarity from the current luck weights and adjusts them at once, so draws within one chest
 * influence each other. The luck list belongs to the caller and is changed in place. Randomness
 * comes from the shared global generator, so adding or reordering a draw changes the results that
 * follow.
 */
#include "meta/chests/ChestRoll.h"

#include <algorithm>
#include <memory>
#include <numeric>
#include <string>

#include "combat/config/SCRWeapons.h"
#include "meta/craft/SCRCraft.h"
#include "platform/core/Error.h"
#include "platform/core/Random.h"

namespace ChestRoll {

int IndexAt(const std::vector<float>& weights, float x) {
  float sum = 0;
  int lastNonZero = -1;
  for (std::size_t i = 0; i < weights.size(); ++i) {
    // Written as a negated comparison so that a NaN weight is skipped as well as zero and negative
    // ones; adding it would spoil the running sum.
    if (!(weights[i] > 0)) continue;
    sum += weights[i];
    lastNonZero = static_cast<int>(i);
    // With weights 60, 30, 10 and x = 60, the first sum is not greater than x, the second is 90,
    // and index 1 is returned.
    if (sum > x) return lastNonZero;
  }
  return lastNonZero;
}

int GetIndex(const std::vector<float>& weights) {
  const float total = std::accumulate(weights.begin(), weights.end(), 0.0f);
  return IndexAt(weights, quarnel::Random::global().Range(0.0f, total));
}

void AddPseudoValue(std::vector<float>& weights, const std::vector<float>& base, int r) {
  const auto drawn = static_cast<std::size_t>(r);
  const float a = weights[drawn];
  const float total = std::accumulate(base.begin(), base.end(), 0.0f);
  // The old weight was saved in `a` first, since the others' gain depends on it. With base and
  // weights 60, 30, 10 and r = 0, the first stays 60, the second gains 60 / 100 * 30 / 10 = 1.8
  // and the third 0.6. Here r must be a valid index and both lists equally long.
  weights[drawn] = base[drawn];
  for (std::size_t i = 0; i < weights.size(); ++i)
    if (i != drawn) weights[i] += a / total * base[i] / 10.0f;
}

void EnsureWeights(ChestRand& entry, const std::vector<float>& base) {
  // Copies the base weights, so later luck changes never reach the chest's configuration.
  if (!entry.weightChances || entry.weightChances->size() != base.size())
    entry.weightChances = std::make_shared<std::vector<float>>(base);
}

void SortWeapons(std::vector<WeaponObj>& list, SCRWeapons& weapons) {
  std::sort(list.begin(), list.end(), [&weapons](const WeaponObj& a, const WeaponObj& b) {
    // A WeaponObj carries no rarity of its own, so it is looked up by id for each comparison.
    const int rarityA = weapons.Weapon(a.id, -1)->rarity;
    const int rarityB = weapons.Weapon(b.id, -1)->rarity;
    if (rarityA != rarityB) return rarityA > rarityB;
    return a.level > b.level;
  });
}

Contents Roll(const SCRChests& chests, int kind, std::vector<ChestRand>& luck, int chosenHero,
              int playerLevel, SCRWeapons& weapons) {
  const SCRChests::Chest& chest = chests.At(kind);
  quarnel::Random& random = quarnel::Random::global();
  Contents contents;
  contents.coins = random.Range(chest.minMoney, chest.maxMoney);
  const int count = random.Range(chest.minCount, chest.maxCount);
  while (luck.size() <= static_cast<std::size_t>(kind)) luck.emplace_back();
  ChestRand& entry = luck[static_cast<std::size_t>(kind)];
  EnsureWeights(entry, chest.weights);
  const int packs = static_cast<int>(weapons._weapons.size());
  for (int n = 0; n < count; ++n) {
    int rarity = GetIndex(*entry.weightChances);
    if (rarity < 0) {
      // Stored weights that are all zero, negative or not numbers: start this chest's luck afresh.
      entry.weightChances = std::make_shared<std::vector<float>>(chest.weights);
      rarity = GetIndex(*entry.weightChances);
    }
    // Adjusted before the weapon is picked, so the next pass of the loop already draws with the
    // new luck.
    AddPseudoValue(*entry.weightChances, chest.weights, rarity);
    const int type = SCRCraft::GetType(chosenHero, packs, 5);
    const auto candidates = weapons.WeaponsRare(rarity, type);
    if (candidates.empty())
      throw quarnel::Error("weapon pack " + std::to_string(type) + " has no weapon of rarity " +
                               std::to_string(rarity) + " for chest " + std::to_string(kind),
                           "Give every pack a weapon of each rarity a chest can draw.");
    // The upper bound is exclusive, so the candidate count itself is never used as an index.
    const SCRWeapon* picked =
        candidates[static_cast<std::size_t>(random.Range(0, static_cast<int>(candidates.size())))];
    WeaponObj weapon;
    weapon.id = picked->id;
    weapon.level = SCRCraft::GetRandomLvl(playerLevel, picked->rarity);
    contents.weapons.push_back(weapon);
  }
  SortWeapons(contents.weapons, weapons);
  return contents;
}

}  // namespace ChestRoll
