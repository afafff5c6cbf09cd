/*
 * Computes experience needs and gifts from a base per rarity that grows with the level, and picks
 * weapon types by weight. GetType checks its input and draws a number, and TypeAt maps that number
 * to a type without any randomness of its own.
 */
#include "meta/craft/SCRCraft.h"

#include <string>

#include "combat/weapon/WeaponLevel.h"
#include "platform/core/Error.h"
#include "platform/core/Random.h"

namespace {
std::size_t RarityIndex(int rarity) {
  if (rarity < 0 || rarity > 2)
    throw quarnel::Error("weapon rarity " + std::to_string(rarity) + " is outside 0..2",
                         "Check the weapon configuration.");
  return static_cast<std::size_t>(rarity);
}

// Separate statements keep each step in single precision: (base * growth) * level, then the sum.
int Grown(int base, float growth, int level) {
  // Base 50, growth 0.4 and level 2 give a product of 40 and a result of 90.
  const float baseF = static_cast<float>(base);
  float product = baseF * growth;
  product = product * static_cast<float>(level);
  const float sum = baseF + product;
  return static_cast<int>(sum);
}
}  // namespace

int SCRCraft::GetNeedExp(int level, int rarity) {
  return Grown(NEEDEXP[RarityIndex(rarity)], NEEDEXPPERLEVEL, level);
}

int SCRCraft::GetAddExp(int level, int rarity) {
  return Grown(ADDEXP[RarityIndex(rarity)], ADDEXPPERLEVEL, level);
}

int SCRCraft::GetRandomLvl(int playerLevel, int rarity) {
  return quarnel::RandomWeaponLevel(playerLevel, rarity);
}

int SCRCraft::GetType(int type, int count, int weightValue) {
  if (count < 1 || weightValue < 0)
    throw quarnel::Error("weapon type pick needs at least one type and a weight of 0 or more (count " +
                         std::to_string(count) + ", weight " + std::to_string(weightValue) + ")");
  // The weights add up to count + weightValue, as one type carries weightValue + 1 and the others
  // 1.
  return TypeAt(type, count, weightValue, quarnel::Random::global().Range(0, count + weightValue));
}

int SCRCraft::TypeAt(int type, int count, int weightValue, int r) {
  int sum = 0;
  for (int t = 0; t < count; ++t) {
    // For type 1, count 3 and weightValue 2 the sums are 1, 4 and 5: r 0 picks type 0, r 1 to 3
    // picks 1, and r 4 picks 2.
    sum += t == type ? weightValue + 1 : 1;
    if (sum > r) return t;
  }
  // Only reached when `type` is outside 0..count-1 and its weight was never counted.
  return count - 1;
}
