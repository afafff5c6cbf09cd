#include <gtest/gtest.h>

#include <cstdlib>

#include "LevelTestSupport.h"
#include "levels/DTGridPathfind.h"
#include "platform/core/Error.h"
#include "platform/core/Random.h"

namespace quarnel::levels {
namespace {

constexpr int kRadius = 2;

void ExpectFourConnected(const std::vector<Int2>& path) {
  for (std::size_t i = 1; i < path.size(); ++i)
    EXPECT_EQ(std::abs(path[i].x - path[i - 1].x) + std::abs(path[i].y - path[i - 1].y), 1) << "step " << i;
}

TEST(Pathfind, StartEqualToEndGivesOneCell) {
  DTGrid grid(20, 20, 0, 0);
  DTGridPathfind search(grid);
  ASSERT_EQ(search.FindPath(10, 10, 10, 10, kRadius, cell::kCustom), PathStatus::Found);
  EXPECT_EQ(search.pathNodes(), std::vector<Int2>{Int2(10, 10)});
}

TEST(Pathfind, EmptyGridGivesAShortestPath) {
  DTGrid grid(40, 30, 0, 0);
  DTGridPathfind search(grid);
  const struct {
    Int2 from, to;
  } cases[] = {{{5, 5}, {30, 20}}, {{30, 20}, {5, 5}}, {{10, 24}, {10, 6}}, {{6, 6}, {33, 6}}};
  for (const auto& c : cases) {
    ASSERT_EQ(search.FindPath(c.from.x, c.from.y, c.to.x, c.to.y, kRadius, cell::kCustom), PathStatus::Found);
    const auto& path = search.pathNodes();
    EXPECT_EQ(path.front(), c.from);
    EXPECT_EQ(path.back(), c.to);
    EXPECT_EQ(static_cast<int>(path.size()), std::abs(c.to.x - c.from.x) + std::abs(c.to.y - c.from.y) + 1);
    ExpectFourConnected(path);
    EXPECT_FLOAT_EQ(search.pathCost(), static_cast<float>(path.size() - 1));  // every step costs 1
  }
}

TEST(Pathfind, KeepsClearOfObstaclesAndTheBorder) {
  DTGrid grid(50, 40, 0, 0);
  grid.SetSquareCells(20, 0, 6, 30, cell::kCustom);  // a wall of custom area with a gap at the top
  DTGridPathfind search(grid);
  ASSERT_EQ(search.FindPath(6, 6, 45, 10, kRadius, cell::kCustom), PathStatus::Found);
  const auto& path = search.pathNodes();
  ExpectFourConnected(path);
  for (std::size_t i = 1; i < path.size(); ++i) {
    const Int2 p = path[i];
    EXPECT_TRUE(p.x >= 4 && p.x <= 45 && p.y >= 4 && p.y <= 35) << p.x << "," << p.y;
    // No custom cell within Chebyshev distance 4.
    EXPECT_TRUE(p.x < 16 || p.x > 29 || p.y > 33) << p.x << "," << p.y;
  }
}

TEST(Pathfind, ObstacleCodeMinusOneLetsEveryCodeThrough) {
  DTGrid grid(50, 30, 0, 0);
  grid.SetSquareCells(20, 0, 6, 30, cell::kCustom);
  DTGridPathfind search(grid);
  ASSERT_EQ(search.FindPath(8, 15, 40, 15, kRadius, cell::kOutside), PathStatus::Found);
  EXPECT_EQ(search.pathNodes().size(), 33u);  // straight across
  EXPECT_EQ(search.FindPath(8, 15, 40, 15, kRadius, cell::kCustom), PathStatus::NoPath);
  EXPECT_TRUE(search.pathNodes().empty());
}

TEST(Pathfind, RefusesCellsOutsideTheGrid) {
  DTGrid grid(20, 20, 0, 0);
  DTGridPathfind search(grid);
  EXPECT_THROW(search.FindPath(-1, 5, 10, 10, kRadius, cell::kCustom), Error);
  EXPECT_THROW(search.FindPath(10, 10, 10, 20, kRadius, cell::kCustom), Error);
}

TEST(Pathfind, EndWithoutClearanceIsUnreachable) {
  DTGrid grid(30, 30, 0, 0);
  DTGridPathfind search(grid);
  EXPECT_EQ(search.FindPath(15, 15, 15, 2, kRadius, cell::kOutside), PathStatus::NoPath);
  // The start cell itself is never tested.
  EXPECT_EQ(search.FindPath(15, 3, 15, 15, kRadius, cell::kOutside), PathStatus::Found);
}

// A channel one cell wide: the only clear row is y = 10 (custom area at y <= 5 and y >= 15).
DTGrid Channel() {
  DTGrid grid(41, 21, 0, 0);
  grid.SetSquareCells(0, 0, 41, 6, cell::kCustom);
  grid.SetSquareCells(0, 15, 41, 6, cell::kCustom);
  return grid;
}

TEST(Pathfind, RunningAlongsideAUsedEdgePays2000PerStep) {
  DTGrid grid = Channel();
  grid.SetSquareCells(10, 11, 21, 4, cell::kFloor);  // used cells one row beside the channel, x 10..30
  DTGridPathfind search(grid);
  ASSERT_EQ(search.FindPath(5, 10, 35, 10, kRadius, cell::kCustom), PathStatus::Found);
  ASSERT_EQ(search.pathNodes().size(), 31u);
  // Steps onto x = 7..30 see the used cells across them, directly or up to three cells ahead.
  EXPECT_FLOAT_EQ(search.pathCost(), 30.0f + 24 * 2000.0f);
}

TEST(Pathfind, CrossingAUsedEdgeAtARightAnglePaysNoPenalty) {
  DTGrid grid = Channel();
  grid.SetSquareCells(15, 6, 11, 9, cell::kFloor);  // a used strip across the channel, x 15..25
  DTGridPathfind search(grid);
  ASSERT_EQ(search.FindPath(5, 10, 35, 10, kRadius, cell::kCustom), PathStatus::Found);
  ASSERT_EQ(search.pathNodes().size(), 31u);
  EXPECT_NEAR(search.pathCost(), 19 * 1.0f + 11 * 0.1f, 1e-4);
}

TEST(Pathfind, NoPathOnAGridBeyondTheFixedLimitEndsCleanly) {
  // 150 000 cells, split by a custom wall: the exhaustive search needs more than 100 000 steps.
  DTGrid grid(500, 300, 0, 0);
  grid.SetSquareCells(450, 0, 2, 300, cell::kCustom);
  DTGridPathfind search(grid);
  EXPECT_GE(search.stepLimit(), grid.Width() * grid.Height());
  EXPECT_EQ(search.FindPath(10, 150, 480, 150, kRadius, cell::kCustom), PathStatus::NoPath);
  EXPECT_GT(search.steps(), DTGridPathfind::kMinStepLimit);
  EXPECT_TRUE(search.pathNodes().empty());
}

// The heap must choose exactly as the plain open list does: smallest key, ties to the node opened
// last, improvements only when strictly cheaper. Random grids with used and custom blocks exercise
// reuse discounts, straddle penalties and ties.
TEST(Pathfind, MatchesThePlainListSearchOnRandomGrids) {
  int found = 0;
  for (std::uint32_t seed = 0; seed < 80; ++seed) {
    Random random(seed);
    DTGrid grid(random.Range(14, 30), random.Range(14, 30), 0, 0);
    const int blocks = random.Range(0, 8);
    for (int b = 0; b < blocks; ++b) {
      const int codes[] = {cell::kFloor, cell::kCorridor, cell::kBand, cell::kCustom};
      grid.SetSquareCells(random.Range(0, grid.Width()), random.Range(0, grid.Height()), random.Range(1, 9),
                          random.Range(1, 9), codes[random.Range(0, 4)]);
    }
    DTGridPathfind search(grid);  // one object for every search on this grid
    for (int query = 0; query < 3; ++query) {
      const Int2 from{random.Range(4, grid.Width() - 4), random.Range(4, grid.Height() - 4)};
      const Int2 to{random.Range(4, grid.Width() - 4), random.Range(4, grid.Height() - 4)};
      const int obs = random.Range(0, 2) == 0 ? cell::kCustom : cell::kOutside;
      const auto reference = testing::ReferenceFindPath(grid, from, to, kRadius, obs);
      const PathStatus status = search.FindPath(from.x, from.y, to.x, to.y, kRadius, obs);
      ASSERT_EQ(status == PathStatus::Found, reference.found) << "seed " << seed;
      ASSERT_EQ(search.pathNodes(), reference.path) << "seed " << seed << " query " << query;
      ASSERT_EQ(search.steps(), reference.steps) << "seed " << seed << " query " << query;
      found += reference.found;
    }
  }
  EXPECT_GT(found, 100);
}

}  // namespace
}  // namespace quarnel::levels

namespace quarnel::levels {
namespace {

TEST(Pathfind, TheSteppedSearchOfTheGridBenchEndsAsTheWholeSearchAndShowsItsLists) {
  DTGrid grid(50, 50, 0, 0);
  grid.SetSquareCells(20, 0, 3, 40, cell::kCustom);  // a wall with a way round its top
  DTGrid walled = grid.Clone();
  walled.SetSquareCells(20, 40, 3, 10, cell::kCustom);  // and without one
  for (const DTGrid* g : {&grid, &walled}) {
    DTGridPathfind whole(*g), stepped(*g);
    const PathStatus expected = whole.FindPath(5, 5, 40, 5, kRadius, cell::kCustom);
    int draws = 0;
    Routine routine = stepped.FindDebugPath(5, 5, 40, 5, kRadius, cell::kCustom, [&] { ++draws; });
    while (routine.Resume()) {
    }
    EXPECT_EQ(stepped.status(), expected);
    EXPECT_EQ(stepped.pathNodes(), whole.pathNodes());
    // A draw after every step that goes on, and one when the search ends (the step reaching the end is
    // counted, the empty open list is not).
    EXPECT_EQ(draws, stepped.steps() + (expected == PathStatus::Found ? 0 : 1));
    const auto start = stepped.NodeAt(5, 5);
    EXPECT_TRUE(start.reached && start.closed);
    EXPECT_EQ(start.gVal, 0);
    EXPECT_FALSE(stepped.NodeAt(21, 10).reached) << "an obstacle cell is never reached";
    EXPECT_FALSE(stepped.NodeAt(-1, 0).reached);
  }
  // Part way through, the open list shows at the start's neighbours.
  DTGridPathfind search(grid);
  search.BeginSearch(5, 5, 40, 5, kRadius, cell::kCustom);
  ASSERT_TRUE(search.SearchStep());
  const auto next = search.NodeAt(6, 5);
  EXPECT_TRUE(next.reached);
  EXPECT_FALSE(next.closed);
  EXPECT_FLOAT_EQ(next.hVal, 34);
}

}  // namespace
}  // namespace quarnel::levels
