/*
 * Finds the gaps in the wall ring around a room and records a door for each. PlanDoors traces four
 * side lines that join corner to corner, and GetBlocks walks each one cell at a time, turning runs
 * of non-wall cells into openings. The lines come in layout cells, while the openings, and so the
 * doors, are in grid cells.
 */
#include "levels/DoorPlanning.h"

#include <algorithm>
#include <cstdlib>

namespace quarnel::levels {

namespace {

int Sign(int v) {
  return (v > 0) - (v < 0);
}
Int2 Unit(Int2 v) {
  return {Sign(v.x), Sign(v.y)};
}

}  // namespace

std::vector<BlockOpening> GetBlocks(Int2 from, Int2 to, const DTGrid& grid) {
  const Int2 lowest{grid.lowestX(), grid.lowestY()};
  from = from - lowest;
  to = to - lowest;
  const Int2 step = Unit(to - from);  // the side lines run along one axis
  std::vector<BlockOpening> openings;
  if (step == Int2{}) return openings;
  Int2 cursor = from;
  // Ends only on meeting to exactly, so a slanted line could step past it and run on.
  while (cursor != to) {
    cursor += step;
    const Int2 start = cursor;
    if (grid.GetCell(cursor.x, cursor.y) != cell::kWall) {
      for (;;) {
        if (cursor == to) break;
        cursor += step;
        if (grid.GetCell(cursor.x, cursor.y) == cell::kWall) break;
      }
    }
    // cursor now stands on the closing wall or on to, so span is the signed width; it is 0 for a
    // wall cell or an opening that begins at to.
    const Int2 span = cursor - start;
    if (span == Int2{}) continue;
    // Cells 3, 4 and 5 with a wall at 6 give span 3, half 4 and centre 6 - 2 = 4.
    const Int2 half = span + Unit(span);
    openings.push_back({cursor - Int2{half.x / 2, half.y / 2},
                        {std::max(std::abs(span.x), 1), std::max(std::abs(span.y), 1)}});
  }
  return openings;
}

void PlanDoors(const VertexNode& room, int roomIndex, const DTGrid& doorGrid, PlanContext& context) {
  // The covered cells, so an even side gets its lines right beside its walls.
  const Int2 lo = room.Pos - Int2{room.Size.x / 2, room.Size.y / 2};
  // Pos 10 and Size 4 cover cells 8 to 11, so the side lines lie on 7 and 12.
  const Int2 hi = lo + room.Size - Int2{1, 1};
  const Int2 c0 = lo, c1{lo.x, hi.y}, c2 = hi, c3{hi.x, lo.y};
  const Int2 lines[4][2] = {{c0 + Int2{-1, -1}, c1 + Int2{-1, 1}},
                            {c1 + Int2{-1, 1}, c2 + Int2{1, 1}},
                            {c2 + Int2{1, 1}, c3 + Int2{1, -1}},
                            {c3 + Int2{1, -1}, c0 + Int2{-1, -1}}};
  for (const auto& line : lines) {
    for (const BlockOpening& opening : GetBlocks(line[0], line[1], doorGrid)) {
      const bool alongX = opening.size.x >= 2;
      context.plan.doors.push_back(DoorOpening{roomIndex, opening.centre, opening.size, alongX ? 90.0f : 0.0f,
                                               alongX ? opening.size.x : opening.size.y});
    }
  }
}

}  // namespace quarnel::levels
