#pragma once

#include <string>
#include <vector>

// The loot table of an enemy entry: chance of a weapon drop, mean coins and the weights of the dropped
// weapon's rarity (0, 1, 2). The arenas read it from RegisterEnemy.dropRate.
class SCRDropRate {
 public:
  struct CustomDrop {
    float weight = 0;
    std::string weapon;
  };

  std::vector<CustomDrop> customDrops;  // nothing reads it
  float itemDrop = 0;
  float money = 0;
  float commonRarity = 1;
  float rareRarity = 0;
  float epicRarity = 0;
};
