#pragma once

#include <utility>
#include <vector>

#include "levels/DTGrid.h"
#include "levels/PlanContext.h"

namespace quarnel::levels {

// Copies of each tile set placed in one room, shared by its band and centre passes; equal entries of
// the two lists count as one tile set.
using TileCounts = std::vector<std::pair<const SCRTileSet*, int>>;

// Steps from (posX, posY) by (incX, incY) to the first cell of target; 9999 when the edge comes first.
int GetPositionsTo(const DTGrid& grid, int posX, int posY, int incX, int incY, int target);
// The direction of the nearest target cell: 0 +x (only when strictly nearest), 1 -y, 2 -x, 3 +y.
int CheckPositions(const DTGrid& grid, int posX, int posY, int typeCheck);

// At most one tile on the countX by countY block of code type whose first cell is (posX, posY); its
// cells and a random dead zone beyond its +x and +z sides become 5.
void CreateMocks(DTGrid& grid, int posX, int posY, int countX, int countY, int type, TileCounts& counts,
                 int room, PlanContext& context);
// Tiles on every cell of code obs in the rectangle from..to (layout cells, inclusive).
void GenerateObstaclesOnTiles(int obs, DTGrid& grid, Int2 from, Int2 to, TileCounts& counts, int room,
                              PlanContext& context);

}  // namespace quarnel::levels
