#pragma once

#include <vector>

#include "levels/DTGrid.h"
#include "levels/Int2.h"

namespace quarnel::levels {

// Marks one cell as passed by a corridor: arena centres and custom-room area stay, room floor tiles
// (arenaTiles) become floor, anything else corridor. Cells outside the grid are ignored.
void DrawCell(DTGrid& grid, int i, int j, const std::vector<int>& arenaTiles);
// Five cells centred on c along (dirX, dirY).
void DrawCorridowObj(DTGrid& grid, Int2 c, int dirX, int dirY, const std::vector<int>& arenaTiles);
// A corridor five cells wide along a 4-connected path of grid cells, each turn filled to a full block.
void CarvePath(DTGrid& grid, const std::vector<Int2>& path, const std::vector<int>& arenaTiles);
// Every empty cell with floor, band or corridor among its eight neighbours becomes wall.
void CreateWalls(DTGrid& grid);

}  // namespace quarnel::levels
