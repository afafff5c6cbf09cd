#pragma once

#include <functional>
#include <vector>

#include "data/values/SaveControllerRecords.h"

class SCRDropRate;

namespace quarnel::levels {

// Reward ids of pickups: coins, a health pack, or else a weapon id.
inline constexpr int COINID = -1;
inline constexpr int HEALTHID = -2;

// The coins a money drop splits into: at most five equal parts, the last one the remainder.
std::vector<int> SplitCoins(int money);

// The chance of a health pack from a kill: 0 at full health, rising to 0.3 as the player's health falls.
float HealthDropChance(float health, float maxHealth);

// What a registered enemy will drop, decided at registration.
struct DropDecision {
  int money = 0;
  std::vector<SaveControllerRecords::WeaponObj> weapons;
};

// The draws a drop decision takes, so tests can script them.
struct DropRolls {
  std::function<float(float, float)> range;  // uniform in [a, b]
  std::function<int(int)> index;             // uniform in [0, count)
};

// The candidates of a rarity in the chosen hero's pack and the level a dropped weapon gets.
struct DropCatalogue {
  // A weapon definition as the drop needs it.
  struct Candidate {
    int id = 0;
    int avgDamage = 0;
    int rarity = 0;
  };
  std::function<std::vector<Candidate>(int rarity, int hero)> weaponsRare;
  std::function<int(int playerLevel, int rarity)> randomLevel;
};

// The drop decision: a weapon with chance itemDrop * (1 + lootBonus), its rarity by the table's weights;
// money uniform in [0.8, 1.2] of the table's mean, truncated.
DropDecision AddRewardEnemy(const SCRDropRate& rate, double lootBonus, int hero, int playerLevel,
                            const DropRolls& rolls, const DropCatalogue& catalogue);

}  // namespace quarnel::levels
