#pragma once

#include "levels/DTGrid.h"
#include "levels/PlanContext.h"

namespace quarnel::levels {

// One decal at (x, y) for a run of (sizeX, sizeY) wall cells (one of them 0, the other signed): a random
// wall decal no longer than the run, which can only point along +x or +y. Its cells are taken out of
// later runs. False when none fits.
bool SetObj(DTGrid& grid, int x, int y, int sizeX, int sizeY, int rot, PlanContext& context);

// Decals along the wall runs of grid (a working copy): each wall cell not yet covered gets the longest
// of its four runs, ties going to +x, then +y, then -x.
void SetWallDecals(DTGrid grid, PlanContext& context);

}  // namespace quarnel::levels
