/*
 * Sizes and draws an arena's enemies and scales them by difficulty.
 */
#include "levels/SCREnemiesArena.h"

#include <algorithm>
#include <cmath>

#include "runtime/shared/Helpers.h"

namespace quarnel::levels {

// Truncates: with the default densities, stage 0 and size 12 give 3.6, so 3 enemies.
int SCREnemiesArena::GetCountEntities(int stage, float size) const {
  const float t = std::clamp(static_cast<float>(stage) / 3.0f, 0.0f, 1.0f);
  const float d = density + (maxDensity - density) * t;
  return static_cast<int>(std::max(d * size, 1.0f));
}

const EnemySpawnPossibility& SCREnemiesArena::Draw(int stage, const std::function<float()>& uniform) const {
  float total = 0;
  for (const EnemySpawnPossibility& e : enemies) total += static_cast<float>(Helpers::GetCost(e, stage));
  const float r = uniform() * total;
  float sum = 0;
  for (const EnemySpawnPossibility& e : enemies) {
    const auto weight = static_cast<float>(Helpers::GetCost(e, stage));
    if (sum + weight >= r) return e;
    sum += weight;
  }
  // Reached when rounding leaves the running sum just short of r.
  return enemies.back();
}

// Rises within each block of five levels, then steps up: level 4 gives about 0.98, 5 about 1.01, 9
// about 1.27 and 10 about 2.
float DifficultyLevel::GetMultiplier(int level) {
  const int q = level / LOOPSIM;
  return 1.0f / (std::exp(static_cast<float>(10 * q - level)) + 1.0f) + static_cast<float>(q) * ADDPERVALUE;
}

}  // namespace quarnel::levels
