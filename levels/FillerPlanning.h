#pragma once

#include "levels/DTGrid.h"
#include "levels/PlanContext.h"

namespace quarnel::levels {

// Whether a four-neighbour of (x, y) is wall (2 or 22) or custom-room area.
bool HasNearTiles(const DTGrid& grid, int x, int y);
// A filler on every empty cell of grid (the copy taken before building) that HasNearTiles; none when the
// location has no emptyObj.
void GenerateBlank(const DTGrid& grid, PlanContext& context);

}  // namespace quarnel::levels
