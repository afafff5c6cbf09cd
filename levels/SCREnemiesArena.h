#pragma once

#include <functional>
#include <vector>

namespace quarnel::levels {

// One roster entry. Its draw weight at a stage runs from maxCost at prefareStage down to minCost two or
// more stages away (Helpers::GetCost).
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

  // The number of enemies of an arena of this half-side at the stage: the density grows from `density`
  // to `maxDensity` over the first three stages; never below 1.
  int GetCountEntities(int stage, float size) const;

  // The roster entry drawn for the stage, weighted by Helpers.GetCost; `uniform` gives U in [0, 1]. The
  // roster must not be empty.
  const EnemySpawnPossibility& Draw(int stage, const std::function<float()>& uniform) const;
};

// The enemy scale of a difficulty level.
struct DifficultyLevel {
  static constexpr int LOOPSIM = 5;
  static constexpr float ADDPERVALUE = 1.0f;
  static float GetMultiplier(int level);
};

}  // namespace quarnel::levels
