// The pieces of the developer scenes that hold rules: the grid bench's record and cell pick, the carving of
// an animated path, the room matrix and the noise.
#include <gtest/gtest.h>

#include <cmath>

#include "levels/dev/DevCells.h"
#include "levels/dev/MatrixGener.h"
#include "levels/dev/PerlinNoiseCheck.h"
#include "levels/dev/TestGrid.h"
#include "levels/dev/TestGridRecord.h"
#include "platform/core/Random.h"
#include "platform/engine/Preferences.h"
#include "tests/support/EngineHarness.h"

namespace quarnel::levels {
namespace {

// Halves go to the even neighbour: 2.5 gives 2 but 3.5 gives 4, and both -0.5 and 0.5 give 0.
TEST(DevBench, ThePointerPicksTheNearestCellWithHalvesToEven) {
  const struct {
    float x, y;
    Int2 cell;
  } cases[] = {{2.5f, 0, {2, 0}},
               {3.5f, 0, {4, 0}},
               {2.49f, 7.51f, {2, 8}},
               {-0.5f, 0.5f, {0, 0}},
               {10.2f, 3.7f, {10, 4}}};
  for (const auto& c : cases) EXPECT_EQ(NearestCell({c.x, c.y, 0}), c.cell) << c.x << ", " << c.y;
}

TEST(DevBench, TheGridRecordRoundTripsAndRestoresOnlyFloorsAndBlocks) {
  DTGrid grid(50, 50, 0, 0);
  grid.SetCell(3, 4, cell::kFloor);
  grid.SetCell(49, 0, cell::kCustom);
  grid.SetCell(7, 7, cell::kCorridor);  // comes back as floor
  TestGridSaveObj record;
  record.grid = FlattenGrid(grid);
  record.choosen1 = {1, 2};
  record.choosen2 = {30, 40};
  record.camPos = {25, 25, -10};
  record.ort = 12.5f;
  const TestGridSaveObj back = TestGridSaveObj::FromJson(record.ToJson());
  EXPECT_EQ(back.choosen1, record.choosen1);
  EXPECT_EQ(back.choosen2, record.choosen2);
  EXPECT_EQ(back.camPos, record.camPos);
  // 12.5 is exact in binary, so plain equality can be asked for after the trip through text.
  EXPECT_EQ(back.ort, 12.5f);
  // Not set above, so the default has to come back.
  EXPECT_EQ(back.sizeX, 0);
  DTGrid restored(50, 50, 0, 0);
  RestoreGrid(restored, back.grid);
  EXPECT_EQ(restored.GetCell(3, 4), cell::kFloor);
  EXPECT_EQ(restored.GetCell(49, 0), cell::kCustom);
  EXPECT_EQ(restored.GetCell(7, 7), cell::kFloor);
  // The mirror image of (3, 4): it would be filled if flattening and restoring disagreed about
  // which axis comes first.
  EXPECT_EQ(restored.GetCell(4, 3), cell::kEmpty);

  // A damaged record reads as empty; a longer array writes nothing outside the grid.
  EXPECT_TRUE(TestGridSaveObj::FromJson("{\"grid\": [1, 2").grid.empty());
  // Well-formed JSON that is not an object must also give the defaults.
  EXPECT_EQ(TestGridSaveObj::FromJson("[3]").ort, 0);
  // 2560 values for 2500 cells: the last cell must be filled and the 60 left over ignored.
  std::vector<int> longer(50 * 50 + 60, 6);
  DTGrid full(50, 50, 0, 0);
  RestoreGrid(full, longer);
  EXPECT_EQ(full.GetCell(49, 49), cell::kCustom);
}

TEST(DevBench, ThePathSearchKeepsItsLastGridUnderItsOwnKey) {
  testing::EngineHarness h;
  DTGrid grid(4, 4, -2, 5);
  grid.SetCell(1, 2, cell::kCustom);
  SavePrev(grid, h.engine().preferences());
  const TestGridSaveObj record =
      TestGridSaveObj::FromJson(h.engine().preferences().GetString(TestGridSaveObj::PATHFINDLAST));
  EXPECT_EQ(record.sizeX, 4);
  EXPECT_EQ(record.sizeY, 4);
  EXPECT_EQ(record.minX, -2);
  EXPECT_EQ(record.minY, 5);
  ASSERT_EQ(record.grid.size(), 16u);
  // Cell (1, 2) sits at index 6, because y runs fastest in the flat array.
  EXPECT_EQ(record.grid[2 + 1 * 4], cell::kCustom);
  // The bench's own save has a separate key, so a path search must not create or overwrite it.
  EXPECT_FALSE(h.engine().preferences().HasKey(TestGridSaveObj::GRIDSAVE));
}

TEST(DevBench, APathIsCarvedWideAcrossItsStepsAndFilledBehindATurn) {
  DTGrid grid(20, 20, 0, 0);
  const std::vector<Int2> path{{5, 5}, {6, 5}, {7, 5}, {7, 6}};
  // Each call returns the step it took and the next call receives it, which is how a turn is
  // noticed. The nodes therefore have to be carved in order, passing the step along.
  Int2 step{};
  step = CarvePathNode(grid, path, 0, step);
  // The first node has no step yet, so there is no direction to widen across and the test looks at
  // its own cell alone.
  EXPECT_EQ(grid.GetCell(5, 5), cell::kFloor);
  step = CarvePathNode(grid, path, 1, step);
  EXPECT_EQ(step, Int2(1, 0));
  // From the second node on, the path cell is marked custom and two cells on either side become
  // floor.
  EXPECT_EQ(grid.GetCell(6, 5), cell::kCustom);
  for (int dy : {-2, -1, 1, 2}) EXPECT_EQ(grid.GetCell(6, 5 + dy), cell::kFloor) << dy;
  EXPECT_EQ(grid.GetCell(6, 8), cell::kEmpty);
  step = CarvePathNode(grid, path, 2, step);
  // The turn upwards: three cells back along the new step, each with its cross-section along the old one.
  step = CarvePathNode(grid, path, 3, step);
  EXPECT_EQ(step, Int2(0, 1));
  EXPECT_EQ(grid.GetCell(7, 6), cell::kCustom);
  // Covers x 5 to 9 on rows 5, 4 and 3. This includes (6, 5), which was custom a moment ago, so
  // the fill has to paint over the earlier path marks.
  for (int k = 1; k <= 3; ++k)
    for (int side : {-2, -1, 0, 1, 2})
      EXPECT_EQ(grid.GetCell(7 + side, 6 - k), cell::kFloor) << k << " " << side;
}

TEST(DevBench, EveryRoomMatrixHasItsRingBandsGapAndCentre) {
  for (std::uint32_t seed = 1; seed <= 200; ++seed) {
    Random random(seed);
    const RoomMatrix m = MakeRoomMatrix(random);
    int holes = 0;
    for (int x = 0; x < kMatrixSize; ++x)
      for (int y = 0; y < kMatrixSize; ++y) {
        const int v = m[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)];
        // Distance to the nearest edge of the matrix, 0 on the outermost ring, so one number tells
        // which band a cell belongs to.
        const int ring = std::min({x, y, kMatrixSize - 1 - x, kMatrixSize - 1 - y});
        if (ring == 0) {
          EXPECT_TRUE(v == 1 || v == 0) << seed;
          continue;
        }
        if (ring <= 2) {
          EXPECT_TRUE(v == 2 || v == 0) << seed << " at " << x << ", " << y;
        } else if (ring == 3) {
          EXPECT_EQ(v, 0) << seed << " the gap ring at " << x << ", " << y;
        } else {
          EXPECT_TRUE(v == 1 || v == 0) << seed;
        }
        // The gap ring is zero throughout by design, so counting it would meet the minimum below
        // without a single real hole.
        holes += v == 0 && ring != 3;
      }
    EXPECT_GE(holes, 5) << "every painted rectangle has at least one hole cell, seed " << seed;
  }
}

TEST(DevBench, TheNoiseIsZeroOnTheLatticeSmoothAndRepeatable) {
  const GradientNoise a(7), b(7), c(8);
  // At a lattice point the offset to that point's gradient is zero, and so is their product.
  EXPECT_EQ(a.At(3, 4, 5), 0);
  EXPECT_EQ(a.At(1.3f, 2.7f, 0.4f), b.At(1.3f, 2.7f, 0.4f));
  // Two seeds may agree at a single point, so one difference among twenty samples is enough.
  bool differs = false;
  for (int i = 0; i < 20; ++i) differs |= a.At(i * 0.37f, 1.1f, 0.5f) != c.At(i * 0.37f, 1.1f, 0.5f);
  EXPECT_TRUE(differs);
  for (int i = 0; i < 500; ++i) {
    const float x = i * 0.031f, y = i * 0.017f;
    // The samples cross many lattice cells, so a jump at a cell border would show up as a change
    // far above 0.02 over a step of 0.001.
    EXPECT_LT(std::fabs(a.At(x, y, 0.2f) - a.At(x + 0.001f, y, 0.2f)), 0.02f);
    const float m = a.Mixed(x, y, 0.2f);
    EXPECT_GE(m, 0);
    EXPECT_LE(m, 1);
  }
}

}  // namespace
}  // namespace quarnel::levels
