/*
 * Flood-fills walkable cells outward from the start, then scans each room's rectangle until it
 * meets a reached cell. Node positions lie on the layout plane, so the grid's lowest corner is
 * subtracted before any cell lookup.
 */
#include "levels/LevelReachability.h"

#include <algorithm>

namespace quarnel::levels {

namespace {
bool Walkable(int code) {
  return code == cell::kFloor || code == cell::kCorridor || code == cell::kCustom;
}
}  // namespace

bool AllRoomsReachable(const DTGrid& grid, const VertexNode& start, const std::vector<VertexNode*>& rooms,
                       const std::vector<VertexNode*>& arenas, int widthWalls) {
  const int height = grid.Height();
  auto index = [height](Int2 c) { return static_cast<std::size_t>(c.x) * height + c.y; };
  const Int2 lowest{grid.lowestX(), grid.lowestY()};
  const Int2 origin = start.Pos - lowest;
  // A start on a blocked cell fails at once, before it is used as an index.
  if (!Walkable(grid.GetCell(origin.x, origin.y))) return false;

  std::vector<char> reached(static_cast<std::size_t>(grid.Width()) * height, 0);
  std::vector<Int2> stack{origin};
  reached[index(origin)] = 1;
  while (!stack.empty()) {
    const Int2 c = stack.back();
    stack.pop_back();
    for (const Int2 d : {Int2{-1, 0}, Int2{1, 0}, Int2{0, -1}, Int2{0, 1}}) {
      const Int2 n = c + d;
      if (!Walkable(grid.GetCell(n.x, n.y)) || reached[index(n)]) continue;
      // Marked when pushed, not when popped, so a cell enters the stack only once.
      reached[index(n)] = 1;
      stack.push_back(n);
    }
  }

  for (const VertexNode* room : rooms) {
    const bool arena = std::find(arenas.begin(), arenas.end(), room) != arenas.end();
    const int inset = arena ? widthWalls : 0;
    // Integer halves: size 5 spans Pos - 2 to Pos + 2, size 4 spans Pos - 2 to Pos + 1.
    const Int2 first = room->Pos - Int2{room->Size.x / 2, room->Size.y / 2} - lowest;
    bool entered = false;
    // An arena 10 wide with a band of 2 is searched at offsets 2 to 7; one no wider than twice its
    // band has no cell to search and counts as unreached.
    for (int x = first.x + inset; x < first.x + room->Size.x - inset && !entered; ++x)
      for (int y = first.y + inset; y < first.y + room->Size.y - inset && !entered; ++y)
        entered = grid.Valid(x, y) && reached[index(Int2{x, y})];
    if (!entered) return false;
  }
  return true;
}

}  // namespace quarnel::levels
