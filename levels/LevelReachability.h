#pragma once

#include <vector>

#include "levels/DTGrid.h"
#include "levels/VertexNode.h"

namespace quarnel::levels {

// Walks 4-connected floor, corridor and custom-room cells from start's centre (bands and centres carry
// obstacles) and reports whether every room is entered: an arena's floor within its band, any cell of
// another room.
bool AllRoomsReachable(const DTGrid& grid, const VertexNode& start, const std::vector<VertexNode*>& rooms,
                       const std::vector<VertexNode*>& arenas, int widthWalls);

}  // namespace quarnel::levels
