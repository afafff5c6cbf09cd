#pragma once

#include <vector>

#include "levels/DTGrid.h"
#include "levels/VertexNode.h"
#include "platform/core/Random.h"

namespace quarnel::levels {

// A grid covering every room grown by 3 cells, and the layout origin, with a margin of 20 cells.
DTGrid CreateGrid(const std::vector<VertexNode*>& rooms);
// Room floors (custom rooms as custom-room area), in room order; later rooms win.
void SetGridAttachFloorRooms(DTGrid& grid, const std::vector<VertexNode*>& rooms);
// Each arena's obstacle band, widthWalls deep with at most one random floor gap per side, and its centre
// from widthWalls + 3 cells inside its edge.
void CreateObstacles(DTGrid& grid, const std::vector<VertexNode*>& arenas, int widthWalls, Random& random);
// Sets the rectangle (layout cells; a negative size extends backwards) to type, then opens
// random [minBox, maxBox) floor gaps inside it.
void DrawRandomizedGrid(DTGrid& grid, int posX, int posY, int sizeX, int sizeY, int minBox, int maxBox,
                        int type, Random& random);

}  // namespace quarnel::levels
