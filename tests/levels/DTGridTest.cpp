/*
 * Pins down the basic rules of the level grid: what happens past its edges, how layout coordinates
 * map to cells through the lowest corner, which cells a signed rectangle covers, how a run of one
 * code is measured, and that a clone can change without its source.
 */
#include <gtest/gtest.h>

#include "levels/DTGrid.h"

namespace quarnel::levels {
namespace {

TEST(DTGrid, ReadsOutsideAsMinusOneAndIgnoresWritesThere) {
  DTGrid grid(4, 3, -10, 5);
  EXPECT_EQ(grid.GetCell(-1, 0), cell::kOutside);
  EXPECT_EQ(grid.GetCell(4, 0), cell::kOutside);
  EXPECT_EQ(grid.GetCell(0, 3), cell::kOutside);
  grid.SetCell(-1, 0, 7);
  grid.SetCell(4, 2, 7);
  for (int x = 0; x < 4; ++x)
    for (int y = 0; y < 3; ++y) EXPECT_EQ(grid.GetCell(x, y), cell::kEmpty);
  // Layout cells are offset by the lowest corner.
  grid.SetWorldCell(-9, 6, 3);
  // With the lowest corner at (-10, 5), layout cell (-9, 6) is grid cell (1, 1).
  EXPECT_EQ(grid.GetCell(1, 1), 3);
  EXPECT_EQ(grid.GetWorldCell(-9, 6), 3);
  EXPECT_EQ(grid.ToWorldX(1), -9);
  EXPECT_EQ(grid.ToWorldY(1), 6);
}

TEST(DTGrid, NegativeSizesExtendRectanglesBackwards) {
  struct Case {
    int x, y, sx, sy;
    int x0, x1, y0, y1;  // expected inclusive span; x1 < x0 for none
  };
  // The starting cell counts in either direction: from 6, a size of -3 covers 4 to 6. A zero size
  // covers nothing, written as a span from 1 to 0.
  const Case cases[] = {{2, 2, 3, 2, 2, 4, 2, 3},
                        {6, 6, -3, -2, 4, 6, 5, 6},
                        {3, 5, 2, -3, 3, 4, 3, 5},
                        {3, 3, 0, 4, 1, 0, 0, 0}};
  for (const Case& c : cases) {
    DTGrid grid(10, 10, 0, 0);
    grid.SetSquareCells(c.x, c.y, c.sx, c.sy, 9);
    for (int x = 0; x < 10; ++x)
      for (int y = 0; y < 10; ++y) {
        const bool inside = x >= c.x0 && x <= c.x1 && y >= c.y0 && y <= c.y1;
        EXPECT_EQ(grid.GetCell(x, y), inside ? 9 : 0) << c.x << "," << c.y << " size " << c.sx << "," << c.sy;
      }
  }
}

TEST(DTGrid, SizeTileCountsARunOfOneCode) {
  DTGrid grid(8, 4, 0, 0);
  grid.SetSquareCells(2, 1, 4, 1, 5);
  EXPECT_EQ(grid.GetSizeTile(2, 1, 1, 0, 5), 4);
  // Cells 2 to 5 of the row hold the code, so the count is four from either end.
  EXPECT_EQ(grid.GetSizeTile(5, 1, -1, 0, 5), 4);
  EXPECT_EQ(grid.GetSizeTile(2, 1, 0, 1, 5), 1);
  EXPECT_EQ(grid.GetSizeTile(1, 1, 1, 0, 5), 0);  // starts on another code
  EXPECT_EQ(grid.GetSizeTile(0, 0, 1, 0, 0), 8);  // stops at the edge
  EXPECT_EQ(grid.GetSizeTile(2, 1, 0, 0, 5), 1);  // a zero step cannot run on
}

TEST(DTGrid, CloneIsIndependent) {
  DTGrid grid(3, 3, 1, 2);
  grid.SetCell(1, 1, 4);
  DTGrid copy = grid.Clone();
  copy.SetCell(1, 1, 6);
  EXPECT_EQ(grid.GetCell(1, 1), 4);
  EXPECT_EQ(copy.GetCell(1, 1), 6);
  EXPECT_EQ(copy.lowestX(), 1);
  EXPECT_EQ(copy.lowestY(), 2);
}

}  // namespace
}  // namespace quarnel::levels
