// Worked cases of the level builder's grid-reading steps on small hand-drawn grids.
#include <gtest/gtest.h>

#include "PlannerTestSupport.h"
#include "levels/DecalPlanning.h"
#include "levels/DoorPlanning.h"
#include "levels/FillerPlanning.h"
#include "levels/FloorPlanning.h"
#include "levels/ObstaclePlanning.h"
#include "levels/RoomPlacement.h"
#include "levels/WallPlanning.h"
#include "platform/core/Error.h"

namespace quarnel::levels {
namespace {

using testing::GridFromRows;
using testing::PlanFixture;

constexpr int kFloorCodes[] = {cell::kFloor};

// Rows are drawn top first, so the last string is y = 0. The width counts filled cells along that
// bottom row, and each further column may lower the height but not raise it. In the first case the
// columns are 4, 2 and 2 high, giving 3 by 2; in the second they are 1, 2 and 3, giving 3 by 1.
TEST(GetTileSizeRect, ColumnsFollowTheBottomRowAndHeightsAreCapped) {
  struct Case {
    std::vector<std::string> rows;
    int maxX;
    Int2 expected;
  };
  const Case cases[] = {
      {{"1....", "1....", "111..", "111.."}, 99, {3, 2}},  // an L: the tall first column is cut to 2
      {{"..1", ".11", "111"}, 99, {3, 1}},                 // a later, taller column keeps the cap
      {{"111", "111"}, 2, {2, 2}},                         // the limit stops the columns
      {{".1", "1."}, 99, {1, 1}},
  };
  for (const Case& c : cases) {
    const DTGrid grid = GridFromRows(c.rows);
    EXPECT_EQ(GetTileSizeRect(grid, 0, 0, c.maxX, grid.Height(), kFloorCodes), c.expected) << c.rows.front();
  }
}

// A 20 by 33 area cut into planes of at most 15 by 15 gives two columns, 15 and 5 wide, of three
// planes each, 15, 15 and 3 high. That makes six, listed from the bottom up within a column.
TEST(CheckFloor, CutsTheRectangleIntoPlanesColumnByColumnAndClearsItsCells) {
  DTGrid grid(25, 40, 0, 0);
  grid.SetSquareCells(0, 0, 20, 33, cell::kFloor);
  LevelPlan plan;
  EXPECT_EQ(CheckFloor(grid, 0, 0, 15, 15, 2, true, kFloorCodes, plan), 6);
  const std::pair<Int2, Int2> expected[] = {{{0, 0}, {15, 15}}, {{0, 15}, {15, 15}}, {{0, 30}, {15, 3}},
                                            {{15, 0}, {5, 15}}, {{15, 15}, {5, 15}}, {{15, 30}, {5, 3}}};
  ASSERT_EQ(plan.floors.size(), 6u);
  for (std::size_t k = 0; k < 6; ++k) {
    EXPECT_EQ(plan.floors[k].cell, expected[k].first);
    EXPECT_EQ(plan.floors[k].size, expected[k].second);
    EXPECT_EQ(plan.floors[k].room, 2);
    EXPECT_TRUE(plan.floors[k].navigation);
    EXPECT_EQ(plan.floors[k].floorParent, 0);
  }
  // Clearing the cells keeps the same floor from being planned twice, as the repeated call below
  // shows.
  for (int x = 0; x < 25; ++x)
    for (int y = 0; y < 40; ++y) EXPECT_EQ(grid.GetCell(x, y), cell::kEmpty);
  // A covered start finds nothing.
  EXPECT_EQ(CheckFloor(grid, 3, 3, 15, 15, 2, true, kFloorCodes, plan), 0);
  EXPECT_EQ(plan.floorParents, 1);
}

TEST(CheckFloor, FloorsOnlyTheRectangleFoundAtTheFirstCell) {
  DTGrid grid = GridFromRows({"1...", "1...", "1111"});
  LevelPlan plan;
  CheckFloor(grid, 0, 0, 15, 15, 0, true, kFloorCodes, plan);
  ASSERT_EQ(plan.floors.size(), 1u);
  EXPECT_EQ(plan.floors[0].size, (Int2{4, 1}));
  EXPECT_EQ(grid.GetCell(0, 1), cell::kFloor);  // the rest of the L stays
}

TEST(GetWalls, TakesTheFirstFittingTypeAndOverfillsWithTheLast) {
  const auto types = [](std::initializer_list<int> lengths) {
    std::vector<WallPiece> out;
    for (int n : lengths) out.push_back({n, 1, {}});
    return out;
  };
  // After the five-long piece two cells remain; three doesn't fit, so the one-long type is taken
  // twice.
  EXPECT_EQ(GetWalls(types({5, 3, 1}), 7), (std::vector<int>{0, 2, 2}));
  // No type fits two cells, so the last one is used and sticks out by one; otherwise the gap would
  // stay open.
  EXPECT_EQ(GetWalls(types({3}), 2), (std::vector<int>{0}));
  EXPECT_EQ(GetWalls(types({5, 3, 1}), 9), (std::vector<int>{0, 1, 2}));
  // A piece of length zero would never shorten the run, so it is refused.
  EXPECT_THROW(GetWalls(types({0}), 3), Error);
}

TEST(SetGroupWalls, FillsARunOfSevenAsOneFiveOneAndMarksItBuilt) {
  PlanFixture f;
  DTGrid grid = GridFromRows({".1111111.", ".2222222.", "........."});
  DTGrid obs = grid.Clone();
  EXPECT_EQ(SetGroupWalls(grid, obs, 1, 1, grid.Width(), grid.Height(), {PlanGroup::Coridors, -1}, f.context),
            3);
  ASSERT_EQ(f.plan.placements.size(), 3u);
  // Index 2 is a one-long piece and 0 the five-long one, so the long piece ends up in the middle
  // with the short ones at cells 1 and 7.
  EXPECT_EQ(f.plan.placements[0].pieceIndex, 2);
  EXPECT_EQ(f.plan.placements[1].pieceIndex, 0);
  EXPECT_EQ(f.plan.placements[2].pieceIndex, 2);
  // The five-long piece is centred on cells 2..6 and faces the floor above it.
  EXPECT_EQ(f.plan.placements[1].position, (Vector3{4, 0, 1}));
  EXPECT_EQ(f.plan.placements[1].yaw, 0);
  EXPECT_EQ(f.plan.placements[1].templatePath, "Walls/5");
  for (int x = 1; x <= 7; ++x) EXPECT_EQ(grid.GetCell(x, 1), kWallBuilt);
  ASSERT_EQ(f.plan.wallRuns.size(), 1u);
  EXPECT_TRUE(f.plan.wallRuns[0].horizontal);
  EXPECT_EQ(f.plan.wallRuns[0].length, 7);
}

TEST(SetWall, CornerPatternsAndStraightRotationsAroundARoom) {
  // A 3x3 room in its ring of walls; the ring's corners start from the bottom-left.
  const DTGrid grid =
      GridFromRows({".......", ".22222.", ".21112.", ".21112.", ".21112.", ".22222.", "......."});
  struct Case {
    Int2 cell;
    bool corner;
    float yaw;
    const char* where;
  };
  // Yaw turns a straight piece in steps of 90 so that it faces the room: 0 looks toward +y of the
  // grid, which is world +z, and 90 toward +x. Corners are told by which two neighbours are wall,
  // starting from 0 at the bottom-left and going clockwise.
  const Case cases[] = {
      {{1, 1}, true, 0, "bottom-left corner: R and U"},
      {{1, 5}, true, 90, "top-left corner: R and D"},
      {{5, 5}, true, 180, "top-right corner: L and D"},
      {{5, 1}, true, 270, "bottom-right corner: L and U"},
      {{3, 1}, false, 0, "below the room"},
      {{3, 5}, false, 180, "above the room"},
      {{1, 3}, false, 90, "left of the room"},
      {{5, 3}, false, 270, "right of the room"},
  };
  for (const Case& c : cases) {
    const WallSlot slot = SetWall(c.cell.x, c.cell.y, grid, 1);
    EXPECT_EQ(slot.corner, c.corner) << c.where;
    EXPECT_EQ(slot.yaw, c.yaw) << c.where;
    EXPECT_EQ(slot.position, (Vector3{static_cast<float>(c.cell.x), 0, static_cast<float>(c.cell.y)}))
        << c.where;
  }
}

TEST(SetWall, AnLWithItsDiagonalFilledIsNoCornerAndEvenPiecesSitBetweenCells) {
  const DTGrid filled = GridFromRows({".....", "..22.", "..22.", "....."});
  // Cell (2, 1) has walls to the right and above like a bottom-left corner, but (3, 2) between
  // them is wall too, so it lies in a solid block.
  EXPECT_FALSE(SetWall(2, 1, filled, 1).corner);
  const DTGrid run = GridFromRows({"111111", "222222", "......"});
  const WallSlot even = SetWall(1, 1, run, 4);
  // Four cells from x = 1 cover 1 to 4, whose middle is 2.5; three cover 1 to 3, with the middle
  // on cell 2.
  EXPECT_EQ(even.position, (Vector3{2.5f, 0, 1}));
  const WallSlot odd = SetWall(1, 1, run, 3);
  EXPECT_EQ(odd.position, (Vector3{2, 0, 1}));
}

TEST(SetGroupWalls, ObsBoxesClearTheObstacleGridTurnedWithThePiece) {
  struct Case {
    const char* above;  // the row over the wall: floor turns the piece 0, empty turns it 180
    Int2 first;
  };
  const Case cases[] = {{"..............", {9, 4}}, {"11111111111111", {11, 4}}};
  for (const Case& c : cases) {
    PlanFixture f({1});
    f.test.pieces.wallTypes[0].obs.push_back(ObsBox{{1, 0, 0}, {2, 1, 1}});
    std::vector<std::string> rows(9, "..............");
    // Row strings run from the top, so index 8 - y holds row y: this one lies directly above the
    // wall at y = 4.
    rows[8 - 5] = c.above;
    rows[8 - 4] = ".........222..";
    DTGrid grid = GridFromRows(rows);
    DTGrid obs(grid.Width(), grid.Height(), 0, 0);
    obs.SetSquareCells(0, 0, grid.Width(), grid.Height(), cell::kBand);
    // The limits 10 and 11 leave one cell of the three-long wall, so a single piece is placed. Its
    // obs box clears cells 11 and 12 when unturned, and 9 and 10 when turned by 180.
    SetGroupWalls(grid, obs, 10, 4, 11, grid.Height(), {PlanGroup::Coridors, -1}, f.context);
    ASSERT_EQ(f.plan.placements.size(), 1u);
    EXPECT_EQ(f.plan.placements[0].yaw, c.first.x == 11 ? 0 : 180) << c.above;
    for (int x = 0; x < grid.Width(); ++x) {
      for (int y = 0; y < grid.Height(); ++y) {
        const bool cleared = y == 4 && (x == c.first.x || x == c.first.x + 1);
        EXPECT_EQ(obs.GetCell(x, y), cleared ? cell::kEmpty : cell::kBand) << x << "," << y << " " << c.above;
      }
    }
  }
}

TEST(CheckPositions, NearestDirectionWithTheFixedTieOrder) {
  struct Case {
    std::vector<Int2> targets;
    int expected;
    const char* what;
  };
  const Case cases[] = {
      {{{5, 3}}, 0, "+x alone"},
      {{{3, 1}}, 1, "-y alone"},
      {{{1, 3}}, 2, "-x alone"},
      {{{3, 5}}, 3, "+y alone"},
      {{{3, 5}, {1, 3}}, 3, "+y and -x tie"},
      {{{3, 1}, {3, 5}}, 3, "-y and +y tie"},
      {{{5, 3}, {3, 1}}, 1, "+x and -y tie"},
      {{}, 3, "nothing in reach"},
  };
  for (const Case& c : cases) {
    DTGrid grid(7, 7, 0, 0);
    for (Int2 t : c.targets) grid.SetCell(t.x, t.y, cell::kFloor);
    // In each tie listed the higher direction number wins. With nothing in reach all four
    // distances are the same 9999, so the result is again 3.
    EXPECT_EQ(CheckPositions(grid, 3, 3, cell::kFloor), c.expected) << c.what;
  }
  DTGrid grid(7, 7, 0, 0);
  EXPECT_EQ(GetPositionsTo(grid, 3, 3, 1, 0, cell::kFloor), 9999);
  EXPECT_EQ(GetPositionsTo(grid, 3, 3, 1, 0, cell::kEmpty), 0);
}

TEST(CreateMocks, ABlockWithItsFloorBelowTurnsTheTileAndSwapsItsFootprint) {
  PlanFixture f;
  f.test.location.centerSet = {SCRTileSet{-1, 0, 0, "Tiles/Long", 2, 4}};
  DTGrid grid = GridFromRows({"........", "..4444..", "..4444..", "..1111..", "........"});
  TileCounts counts;
  // The tile is 2 by 4 and the block 4 by 2, so it fits only when turned. Its position is the
  // middle of cells 2..5 and 2..3, which is 3.5 and 2.5.
  CreateMocks(grid, 2, 2, 4, 2, cell::kCentre, counts, 0, f.context);
  ASSERT_EQ(f.plan.placements.size(), 1u);
  const Placement& tile = f.plan.placements[0];
  EXPECT_EQ(tile.kind, PieceKind::CentreTile);
  EXPECT_EQ(tile.yaw, 90);
  EXPECT_EQ(tile.footprint, (Int2{4, 2}));
  EXPECT_EQ(tile.position, (Vector3{3.5f, 0, 2.5f}));
  // Used cells change to corridor, so they no longer count as centre cells waiting for a tile,
  // while the floor row below is left as it was.
  for (int x = 2; x < 6; ++x)
    for (int y = 2; y < 4; ++y) EXPECT_EQ(grid.GetCell(x, y), cell::kCorridor);
  EXPECT_EQ(grid.GetCell(2, 1), cell::kFloor);
}

TEST(GenerateObstaclesOnTiles, MaxCountHoldsAcrossTheBandAndCentrePasses) {
  struct Case {
    int maxCount;
    std::size_t tiles;
  };
  for (const Case c : {Case{1, 1}, Case{-1, 10}}) {
    PlanFixture f;
    const SCRTileSet crate{c.maxCount, 0, 0, "Tiles/Crate", 1, 1};
    f.test.location.obstaclesSet = {crate};
    f.test.location.centerSet = {crate};
    DTGrid grid = GridFromRows({"22222222", "21111112", "21444412", "21111112", "23333332", "22222222"});
    // Both passes share these counts, so a limit of 1 spent in the band leaves nothing for the
    // centre. With -1 there is no limit, and the six band cells and four centre cells take ten
    // one-cell tiles.
    TileCounts counts;
    GenerateObstaclesOnTiles(cell::kBand, grid, {0, 0}, {7, 5}, counts, 0, f.context);
    GenerateObstaclesOnTiles(cell::kCentre, grid, {0, 0}, {7, 5}, counts, 0, f.context);
    EXPECT_EQ(f.plan.placements.size(), c.tiles) << "maxCount " << c.maxCount;
    for (const Placement& p : f.plan.placements)
      if (p.kind == PieceKind::BandTile) {
        // The -y side is direction 1 in CheckPositions, so the yaw is 90 + 180 = 270.
        EXPECT_EQ(p.yaw, 1 * 90 + 180);  // the wall lies towards -y
      }
  }
}

TEST(GetBlocks, OpeningsAreCentredAndSizedInWalkingOrder) {
  // x: 0 wall (not examined), 1-5 corridor, 6-9 wall, 10-13 corridor, 14-15 wall, 16 corridor, 17-20 wall.
  DTGrid grid(21, 3, 0, 0);
  grid.SetSquareCells(0, 1, 21, 1, cell::kWall);
  grid.SetSquareCells(1, 1, 5, 1, cell::kCorridor);
  grid.SetSquareCells(10, 1, 4, 1, cell::kCorridor);
  grid.SetCell(16, 1, cell::kCorridor);
  const auto forward = GetBlocks({0, 1}, {20, 1}, grid);
  ASSERT_EQ(forward.size(), 3u);
  EXPECT_EQ(forward[0].centre, (Int2{3, 1}));
  EXPECT_EQ(forward[0].size, (Int2{5, 1}));
  EXPECT_EQ(forward[1].centre, (Int2{12, 1}));  // the third of four cells
  EXPECT_EQ(forward[1].size, (Int2{4, 1}));
  EXPECT_EQ(forward[2].centre, (Int2{16, 1}));
  EXPECT_EQ(forward[2].size, (Int2{1, 1}));
  const auto backward = GetBlocks({20, 1}, {0, 1}, grid);
  ASSERT_EQ(backward.size(), 3u);
  // Walking back meets the opening as 13, 12, 11, 10, and the third cell is now 11, so the centre
  // of an even opening depends on the direction.
  EXPECT_EQ(backward[1].centre, (Int2{11, 1}));
  // An opening that is only the end cell gives nothing.
  DTGrid end(5, 1, 0, 0);
  end.SetSquareCells(0, 0, 4, 1, cell::kWall);
  EXPECT_TRUE(GetBlocks({0, 0}, {4, 0}, end).empty());
}

TEST(PlanDoors, OneDoorPerOpeningOfAnEvenSidedRoomsRing) {
  // A 10x10 room at layout (0..9, 0..9) with its ring at -1 and 10; a corridor 5 wide leaves its top.
  PlanFixture f;
  // The grid starts at layout (-2, -2), and doors are stored as grid indexes, hence the
  // subtraction below: layout (4, 10) becomes (6, 12).
  DTGrid grid(14, 14, -2, -2);
  grid.SetWorldSquareCells(-1, -1, 12, 12, cell::kWall);
  // The ring square is painted solid first and the floor over it, leaving a wall one cell wide;
  // the other order would bury the room.
  grid.SetWorldSquareCells(0, 0, 10, 10, cell::kFloor);
  VertexNode room(Int2{5, 5}, Int2{10, 10}, true);
  PlanDoors(room, 0, grid, f.context);
  EXPECT_TRUE(f.plan.doors.empty());  // sealed: the lines lie on the ring, not beyond it
  grid.SetWorldSquareCells(2, 10, 5, 1, cell::kCorridor);
  grid.SetWorldSquareCells(-1, 4, 1, 1, cell::kCorridor);
  PlanDoors(room, 3, grid, f.context);
  ASSERT_EQ(f.plan.doors.size(), 2u);
  EXPECT_EQ(f.plan.doors[0].centre, (Int2{-1, 4} - Int2{-2, -2}));  // left, one cell: unturned
  EXPECT_EQ(f.plan.doors[0].yaw, 0);
  EXPECT_EQ(f.plan.doors[0].cells, 1);
  EXPECT_EQ(f.plan.doors[1].centre, (Int2{4, 10} - Int2{-2, -2}));  // top, five cells: turned
  EXPECT_EQ(f.plan.doors[1].yaw, 90);
  EXPECT_EQ(f.plan.doors[1].cells, 5);
  EXPECT_EQ(f.plan.doors[1].room, 3);
}

TEST(SetWallDecals, AStraightWallOfSixGetsDecalsThatDoNotOverlap) {
  struct Case {
    std::vector<int> lengths;
    std::vector<float> xs;  // decal centres along the wall
  };
  // The wall covers x = 10 to 15, and each centre is start + length / 2: pieces of 2 start at 10,
  // 12 and 14, giving 11, 13 and 15. A piece of 7 is too long, and after one of 4 the two cells
  // left stay bare.
  const Case cases[] = {{{2}, {11, 13, 15}}, {{6}, {13}}, {{7}, {}}, {{4}, {12}}};
  for (const Case& c : cases) {
    PlanFixture f;
    for (int n : c.lengths) f.test.location.wallDecalSet.push_back(SCRTileSet{-1, 0, 0, "Decals/Pipe", n, 1});
    DTGrid grid(20, 8, 0, 0);
    grid.SetSquareCells(10, 4, 6, 1, cell::kWall);
    SetWallDecals(grid, f.context);
    ASSERT_EQ(f.plan.placements.size(), c.xs.size()) << c.lengths.front();
    for (std::size_t k = 0; k < c.xs.size(); ++k) {
      EXPECT_EQ(f.plan.placements[k].position, (Vector3{c.xs[k], 0, 4})) << c.lengths.front();
      EXPECT_EQ(f.plan.placements[k].yaw, 0);
    }
  }
}

TEST(GenerateBlank, FillersOnlyWhereAnEmptyCellTouchesAWallOrCustomRoomSideOn) {
  PlanFixture f;
  const DTGrid grid = GridFromRows({".....", ".2...", ".....", "...6.", "....."});
  GenerateBlank(grid, f.context);
  std::vector<Vector3> at;
  for (const Placement& p : f.plan.placements) at.push_back(p.position);
  // The wall at (1, 3) and the custom room at (3, 1) have four side neighbours each, which makes
  // eight fillers, listed by x and then by y.
  const std::vector<Vector3> expected = {{0, 0, 3}, {1, 0, 2}, {1, 0, 4}, {2, 0, 1},
                                         {2, 0, 3}, {3, 0, 0}, {3, 0, 2}, {4, 0, 1}};
  EXPECT_EQ(at, expected);
  EXPECT_FALSE(HasNearTiles(grid, 2, 2));  // diagonal to both
  f.test.location.emptyObj.clear();
  f.plan.placements.clear();
  GenerateBlank(grid, f.context);
  EXPECT_TRUE(f.plan.placements.empty());
}

TEST(PlaceRooms, ABoosterTurnedAQuarterReservesItsSidesSwapped) {
  DTRoomCorridors layout;
  RoomSizes sizes;
  sizes.minSize = 21;
  sizes.maxSize = 31;
  sizes.finishRoom = {15, 9};
  sizes.boosterRoom = {11, 17};
  int turned = 0;
  // Rotation varies with the seed, so several are tried, and the last check fails if none of them
  // gave a quarter turn.
  for (std::uint32_t seed = 0; seed < 20; ++seed) {
    Random random(seed);
    const RoomPlan plan = PlaceRooms(layout, sizes, random);
    for (const DTCustomRoom& room : plan.customRooms) {
      // A booster of 11 by 17 turned by 90 or 270 covers 17 by 11 cells; the finish room is
      // expected at its own size whatever its rotation.
      const Int2 expected = room.prototype == CustomRoomTemplate::Finish ? sizes.finishRoom
                            : room.rotation % 180 != 0                   ? Int2{17, 11}
                                                                         : sizes.boosterRoom;
      EXPECT_EQ(room.node->Size, expected) << "rotation " << room.rotation;
      turned += room.rotation % 180 != 0;
    }
  }
  EXPECT_GT(turned, 0);
}

}  // namespace
}  // namespace quarnel::levels
