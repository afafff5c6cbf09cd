#pragma once

#include <vector>

namespace quarnel::levels {

struct EnemySpawnPossibility {
  int enemyId = 0;
  int tier = 0;  // not read
  int minCost = 0;
  int maxCost = 0;
  int prefareStage = 0;
};

// The arena set-up of a location: the enemy roster, its density and the arena sides.
struct SCREnemiesArena {
  std::vector<EnemySpawnPossibility> enemies;
  float density = 0.3f;
  float maxDensity = 0.4f;
  int minSize = 20;
  int maxSize = 45;
};

}  // namespace quarnel::levels
