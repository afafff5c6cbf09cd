#pragma once

#include <span>

#include "levels/LevelPlan.h"
#include "levels/LocationTemplates.h"
#include "levels/SCRLocation.h"
#include "platform/core/Random.h"

namespace quarnel::levels {

// What every planning pass reads and writes: the location, its template facts, the random generator
// and the plan being built.
struct PlanContext {
  const SCRLocation& location;
  const LocationTemplates& pieces;
  Random& random;
  LevelPlan& plan;
};

// A set of cell codes.
using CodeSet = std::span<const int>;
inline bool InCodes(CodeSet codes, int code) {
  for (int c : codes)
    if (c == code) return true;
  return false;
}

// Builder-only code of a wall cell whose pieces are placed.
inline constexpr int kWallBuilt = 22;

}  // namespace quarnel::levels
