#pragma once

#include <vector>

#include "levels/DTGrid.h"
#include "levels/PlanContext.h"
#include "levels/VertexNode.h"

namespace quarnel::levels {

// One opening of a room's side: its middle cell and its size in cells (1 across the side).
struct BlockOpening {
  Int2 centre;  // grid cells, counted from the grid's lowest corner
  Int2 size;
};

// The openings (runs of cells that are not wall) of one side line from..to, layout cells. The start cell
// is not examined; an opening ends at the next wall cell or at to, which is not counted.
std::vector<BlockOpening> GetBlocks(Int2 from, Int2 to, const DTGrid& grid);

// Door pieces across every opening of the room's wall ring: the side lines one cell outside the cells the
// room covers (left, top, right, bottom), each opening stretched to its width.
void PlanDoors(const VertexNode& room, int roomIndex, const DTGrid& doorGrid, PlanContext& context);

}  // namespace quarnel::levels
