/*
 * Checks corridor carving, wall building and the choice of a connection's two ends on grids small
 * enough to work out by hand. The carving tests feed a path of neighbouring cells to CarvePath.
 * Where a whole shape matters, they gather the cells holding one code into a set and compare it
 * with a set built from rectangles, so a stray cell fails the test just as a missing one does.
 */
#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

#include "levels/CorridorCarving.h"
#include "levels/DTRoomCorridors.h"

namespace quarnel::levels {
namespace {

const std::vector<int> kArenaTiles{cell::kFloor, cell::kBand, cell::kCentre};

std::set<std::pair<int, int>> CellsWith(const DTGrid& grid, int code) {
  std::set<std::pair<int, int>> cells;
  for (int x = 0; x < grid.Width(); ++x)
    for (int y = 0; y < grid.Height(); ++y)
      if (grid.GetCell(x, y) == code) cells.insert({x, y});
  return cells;
}

void AddRect(std::set<std::pair<int, int>>& cells, int x0, int x1, int y0, int y1) {
  for (int x = x0; x <= x1; ++x)
    for (int y = y0; y <= y1; ++y) cells.insert({x, y});
}

// Steps one cell at a time, x first and then y, with both ends included: (10, 10) to (20, 10)
// gives 11 cells, and equal ends give one.
std::vector<Int2> Line(Int2 from, Int2 to) {
  std::vector<Int2> path{from};
  while (!(path.back() == to)) {
    Int2 p = path.back();
    if (p.x != to.x)
      p.x += p.x < to.x ? 1 : -1;
    else
      p.y += p.y < to.y ? 1 : -1;
    path.push_back(p);
  }
  return path;
}

TEST(CarvePath, StraightCorridorIsFiveWideWithoutCornerFill) {
  DTGrid grid(30, 30, 0, 0);
  CarvePath(grid, Line({10, 10}, {20, 10}), kArenaTiles);
  std::set<std::pair<int, int>> expected{{10, 10}};  // the first cell alone
  // Each step along x draws two cells to either side of y 10, hence rows 8 to 12.
  AddRect(expected, 11, 20, 8, 12);
  EXPECT_EQ(CellsWith(grid, cell::kCorridor), expected);
}

TEST(CarvePath, TurnFillsAFullBlockAroundTheCorner) {
  DTGrid grid(30, 30, 0, 0);
  std::vector<Int2> path = Line({10, 10}, {15, 10});
  const std::vector<Int2> up = Line({15, 10}, {15, 15});
  // The second leg starts on the corner that already ends the first, so its first cell is skipped;
  // otherwise the path would hold (15, 10) twice with no step between.
  path.insert(path.end(), up.begin() + 1, up.end());
  CarvePath(grid, path, kArenaTiles);
  std::set<std::pair<int, int>> expected{{10, 10}};
  AddRect(expected, 11, 15, 8, 12);   // along x
  AddRect(expected, 13, 17, 11, 15);  // along y
  AddRect(expected, 13, 17, 8, 10);   // three cross-sections completing the 5 x 5 block around (15, 10)
  EXPECT_EQ(CellsWith(grid, cell::kCorridor), expected);
}

TEST(CarvePath, OneCellPathMarksOneCell) {
  DTGrid grid(9, 9, 0, 0);
  CarvePath(grid, {{4, 4}}, kArenaTiles);
  EXPECT_EQ(CellsWith(grid, cell::kCorridor), (std::set<std::pair<int, int>>{{4, 4}}));
}

TEST(CarvePath, OpensBandsKeepsCentresAndCustomArea) {
  DTGrid grid(20, 9, 0, 0);
  grid.SetSquareCells(3, 0, 2, 9, cell::kBand);
  grid.SetSquareCells(5, 0, 2, 9, cell::kFloor);
  grid.SetSquareCells(7, 0, 3, 9, cell::kCentre);
  grid.SetSquareCells(12, 0, 3, 9, cell::kCustom);
  grid.SetSquareCells(15, 0, 1, 9, cell::kWall);
  CarvePath(grid, Line({1, 4}, {18, 4}), kArenaTiles);
  // Band at 3 and 4 opens to floor, while floor, centre (7 to 9) and custom (12 to 14) keep their
  // codes; empty cells and the wall at 15 become corridor.
  const int expectedByColumn[20] = {0, 5, 5, 1, 1, 1, 1, 4, 4, 4, 5, 5, 6, 6, 6, 5, 5, 5, 5, 0};
  for (int x = 0; x < 20; ++x) {
    EXPECT_EQ(grid.GetCell(x, 4), expectedByColumn[x]) << "x " << x;
    // The first path cell is drawn alone; cross-sections start with the second.
    if (x >= 2) {
      EXPECT_EQ(grid.GetCell(x, 2), expectedByColumn[x]) << "x " << x;
    }
  }
  EXPECT_EQ(grid.GetCell(4, 1), cell::kBand);  // outside the corridor
}

TEST(CarvePath, CellsBeyondTheGridAreIgnored) {
  DTGrid grid(5, 5, 0, 0);
  CarvePath(grid, Line({0, 0}, {4, 0}), kArenaTiles);
  std::set<std::pair<int, int>> expected{{0, 0}};
  // The path runs along y 0, so the half of each cross-section at y -1 and -2 is dropped.
  AddRect(expected, 1, 4, 0, 2);
  EXPECT_EQ(CellsWith(grid, cell::kCorridor), expected);
}

TEST(CreateWalls, WallsEmptyCellsBesideFloorBandAndCorridorOnly) {
  DTGrid grid(12, 5, 0, 0);
  grid.SetCell(0, 2, cell::kFloor);  // at the grid's edge: walls can reach the outer ring
  grid.SetCell(4, 2, cell::kBand);
  grid.SetCell(7, 2, cell::kCentre);
  grid.SetCell(10, 2, cell::kCustom);
  grid.SetCell(10, 0, cell::kCorridor);
  CreateWalls(grid);
  std::set<std::pair<int, int>> expected;
  // Each rectangle is the ring around one cell, cut off at the grid's edge. The centre at (7, 2)
  // and the custom cell at (10, 2) add none, so (10, 3) must stay empty.
  AddRect(expected, 0, 1, 1, 3);
  AddRect(expected, 3, 5, 1, 3);
  AddRect(expected, 9, 11, 0, 1);
  expected.erase({0, 2});
  expected.erase({4, 2});
  expected.erase({10, 0});
  EXPECT_EQ(CellsWith(grid, cell::kWall), expected);
}

TEST(CorridorEnds, ParityOfTheConnectionsLeftPicksTheDirection) {
  VertexNode room(0, 0, true), a(1, 0, true), b(2, 0, true), c(3, 0, true);
  struct Case {
    std::vector<VertexNode*> connections;
    VertexNode* from;
    VertexNode* to;
  };
  // The first connection is the other end. An odd count leads from the room to it, an even count
  // from it to the room.
  const Case cases[] = {{{&a}, &room, &a}, {{&a, &b}, &a, &room}, {{&b, &a, &c}, &room, &b}};
  for (const Case& k : cases) {
    room.Connections = k.connections;
    const CorridorEnds ends = ChooseCorridorEnds(room);
    EXPECT_EQ(ends.from, k.from);
    EXPECT_EQ(ends.to, k.to);
  }
}

}  // namespace
}  // namespace quarnel::levels
