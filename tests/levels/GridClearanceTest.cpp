/*
 * Holds ClearanceTable to the answers of ValidCellsRecursive on small random grids, then pins two
 * rules on plain ones: a table sees later edits to its grid, and the square around a cell has to
 * fit inside the grid.
 */
#include <gtest/gtest.h>

#include "levels/GridClearance.h"
#include "platform/core/Random.h"

namespace quarnel::levels {
namespace {

DTGrid RandomGrid(Random& random, int width, int height) {
  DTGrid grid(width, height, 0, 0);
  const int blocks = random.Range(0, 6);
  for (int b = 0; b < blocks; ++b) {
    // Range has to exclude its upper bound, as the last draw indexes three codes. A block drawn at
    // the border can stick out of the grid.
    const int codes[] = {cell::kFloor, cell::kCustom, cell::kCorridor};
    grid.SetSquareCells(random.Range(0, width), random.Range(0, height), random.Range(1, 4),
                        random.Range(1, 4), codes[random.Range(0, 3)]);
  }
  return grid;
}

TEST(ClearanceTable, MatchesTheRecursiveTestOnRandomGrids) {
  for (std::uint32_t seed = 0; seed < 60; ++seed) {
    Random random(seed);
    const DTGrid grid = RandomGrid(random, random.Range(1, 20), random.Range(1, 20));
    ClearanceTable table(grid);
    for (int obs : {cell::kCustom, cell::kOutside, cell::kFloor})
      for (int rad = 0; rad <= 4; ++rad)
        for (int x = 0; x < grid.Width(); ++x)
          for (int y = 0; y < grid.Height(); ++y)
            ASSERT_EQ(table.ValidCells(x, y, rad, obs), ValidCellsRecursive(grid, x, y, rad, obs))
                << "seed " << seed << " cell " << x << "," << y << " rad " << rad << " obs " << obs;
  }
}

TEST(ClearanceTable, FollowsCellsChangedAfterItWasBuilt) {
  DTGrid grid(20, 20, 0, 0);
  ClearanceTable table(grid);
  EXPECT_TRUE(table.ValidCells(10, 10, 4, cell::kCustom));
  // This is the corner of the radius 4 square around (10, 10), at +4 and -4, so a check that left
  // out corners would miss it.
  grid.SetCell(14, 6, cell::kCustom);
  EXPECT_FALSE(table.ValidCells(10, 10, 4, cell::kCustom));
  EXPECT_TRUE(table.ValidCells(10, 10, 4, cell::kFloor));
  grid.SetCell(14, 6, cell::kCorridor);
  EXPECT_TRUE(table.ValidCells(10, 10, 4, cell::kCustom));
}

TEST(ClearanceTable, KeepsRadiusMinusOneOffTheBorderRing) {
  DTGrid grid(15, 15, 0, 0);
  ClearanceTable table(grid);
  struct Case {
    int x, y;
    bool valid;
  };
  // With 15 cells a side, 4 - 4 = 0 and 10 + 4 = 14 just fit, while 3 and 11 would reach -1 and
  // 15.
  const Case cases[] = {{4, 4, true}, {3, 7, false}, {10, 10, true}, {11, 7, false}, {7, 11, false}};
  for (const Case& c : cases)
    EXPECT_EQ(table.ValidCells(c.x, c.y, 4, cell::kOutside), c.valid) << c.x << "," << c.y;
}

}  // namespace
}  // namespace quarnel::levels
