/*
 * Pins how rooms given in world coordinates end up as codes in a DTGrid: the extent CreateGrid
 * picks, the cells a room of even or odd size marks, and where the band and its gaps may lie.
 * World cells become grid indices by subtracting lowestX and lowestY. The random drawing runs over
 * many seeds and is checked for what must hold in each draw, not for one exact picture.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "levels/GridMarking.h"

namespace quarnel::levels {
namespace {

TEST(CreateGrid, LoneStartRoomExample) {
  // The box runs from (-5.5, -10.5) over 11 x 11 cells; truncation goes towards zero.
  VertexNode start({0, -5}, {8, 8}, true);
  // The expected values fit a margin of 20 cells on each side: -5 - 20 = -25, -10 - 20 = -30 and
  // 11 + 2 * 20 = 51.
  const DTGrid grid = CreateGrid({&start});
  EXPECT_EQ(grid.Width(), 51);
  EXPECT_EQ(grid.Height(), 51);
  EXPECT_EQ(grid.lowestX(), -25);
  EXPECT_EQ(grid.lowestY(), -30);
}

TEST(CreateGrid, AlwaysCoversTheOriginAndEveryRoom) {
  VertexNode far({1000, 800}, {15, 9}, true);
  VertexNode other({1200, 950}, {30, 30}, true);
  const DTGrid grid = CreateGrid({&far, &other});
  // Both rooms lie far from (0, 0), so the origin is not covered merely because the rooms are.
  EXPECT_TRUE(grid.Valid(0 - grid.lowestX(), 0 - grid.lowestY()));
  for (const VertexNode* room : {&far, &other}) {
    const Int2 lo = room->Pos - Int2{room->Size.x / 2, room->Size.y / 2};
    const Int2 hi = lo + room->Size - Int2{1, 1};
    EXPECT_TRUE(grid.Valid(lo.x - grid.lowestX(), lo.y - grid.lowestY()));
    EXPECT_TRUE(grid.Valid(hi.x - grid.lowestX(), hi.y - grid.lowestY()));
  }
}

TEST(SetGridAttachFloorRooms, EvenSidesReachFurtherOnTheNegativeSide) {
  VertexNode room({0, 0}, {4, 3}, true);
  VertexNode custom({10, 0}, {3, 3}, true);
  custom.Custom = true;
  DTGrid grid(30, 10, -5, -5);
  SetGridAttachFloorRooms(grid, {&room, &custom});
  for (int x = -5; x < 25; ++x) {
    // The lower edge is the centre minus the halved size, rounded down: 4 cells at 0 give -2 to 1,
    // and 3 cells at 10 give 9 to 11.
    const int expected =
        (x >= -2 && x <= 1) ? cell::kFloor : (x >= 9 && x <= 11 ? cell::kCustom : cell::kEmpty);
    EXPECT_EQ(grid.GetWorldCell(x, 0), expected) << "x " << x;
  }
  EXPECT_EQ(grid.GetWorldCell(0, -1), cell::kFloor);
  EXPECT_EQ(grid.GetWorldCell(0, 1), cell::kFloor);
  EXPECT_EQ(grid.GetWorldCell(0, 2), cell::kEmpty);
}

// The side-21 arena at (0, 40): band at depth 0-1 from its edge (floor where a gap opened it), floor
// ring at depth 2-4, centre from depth 5 on, that is x in -5..5 and y in 35..45.
TEST(CreateObstacles, Side21ArenaProfile) {
  // Summed over all seeds, because a single draw need not open a gap.
  int bandGapCells = 0;
  for (std::uint32_t seed = 0; seed < 50; ++seed) {
    VertexNode arena({0, 40}, {21, 21}, true);
    DTGrid grid(60, 60, -30, 10);
    SetGridAttachFloorRooms(grid, {&arena});
    Random random(seed);
    CreateObstacles(grid, {&arena}, 2, random);
    for (int x = -10; x <= 10; ++x) {
      for (int y = 30; y <= 50; ++y) {
        // Distance to the nearest edge of the arena, 0 on its outermost cells and 10 at its
        // centre; (-5, 35) gives min(5, 15, 5, 15) = 5, the first centre cell.
        const int depth = std::min({x + 10, 10 - x, y - 30, 50 - y});
        const int code = grid.GetWorldCell(x, y);
        if (depth < 2) {
          EXPECT_TRUE(code == cell::kBand || code == cell::kFloor) << x << "," << y;
          bandGapCells += code == cell::kFloor;
        } else if (depth < 5) {
          EXPECT_EQ(code, cell::kFloor) << x << "," << y;
        } else {
          EXPECT_EQ(code, cell::kCentre) << x << "," << y;
          EXPECT_TRUE(x >= -5 && x <= 5 && y >= 35 && y <= 45);
        }
      }
    }
    EXPECT_EQ(grid.GetWorldCell(-11, 40), cell::kEmpty);
    EXPECT_EQ(grid.GetWorldCell(0, 51), cell::kEmpty);
  }
  EXPECT_GT(bandGapCells, 0);  // some draws open gaps
}

TEST(DrawRandomizedGrid, GapsStayInsideTheRectangle) {
  for (std::uint32_t seed = 0; seed < 200; ++seed) {
    DTGrid grid(20, 20, 0, 0);
    Random random(seed);
    DrawRandomizedGrid(grid, 12, 9, -7, -3, 3, 4, cell::kBand, random);  // three gaps
    for (int x = 0; x < 20; ++x)
      for (int y = 0; y < 20; ++y) {
        // Negative sizes grow towards lower coordinates and count the starting cell: 12 - 7 + 1 =
        // 6 for x and 9 - 3 + 1 = 7 for y.
        const bool inside = x >= 6 && x <= 12 && y >= 7 && y <= 9;
        const int code = grid.GetCell(x, y);
        if (inside)
          EXPECT_TRUE(code == cell::kBand || code == cell::kFloor);
        else
          EXPECT_EQ(code, cell::kEmpty) << x << "," << y << " seed " << seed;
      }
  }
}

}  // namespace
}  // namespace quarnel::levels
