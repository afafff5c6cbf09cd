#pragma once

#include "levels/DTGrid.h"
#include "levels/PlanContext.h"

namespace quarnel::levels {

// The rectangle of codes from (posX, posY): columns advance while the bottom row stays in types; each
// column's height is its run upwards, capped by the column before. Returns (columns, the last height).
Int2 GetTileSizeRect(const DTGrid& grid, int posX, int posY, int maxX, int maxY, CodeSet types);
// The same, bounded by the grid.
Int2 GetTileSizeRect(const DTGrid& grid, int posX, int posY, CodeSet types);

// Floors the rectangle found at (i, j) when that cell is one of check: planes of at most maxWidth by
// maxHeight cells, x-major, whose cells become 0. room is -1 for corridors. Returns the planes made.
int CheckFloor(DTGrid& grid, int i, int j, int maxWidth, int maxHeight, int room, bool addNav, CodeSet check,
               LevelPlan& plan);

}  // namespace quarnel::levels
