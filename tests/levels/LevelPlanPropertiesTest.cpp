// Properties of the builder's plan over many generated stages.
#include <gtest/gtest.h>

#include <sstream>
#include <vector>

#include "PlannerTestSupport.h"
#include "levels/DTTestController.h"

namespace quarnel::levels {
namespace {

// Arenas of 20 cells and more exceed the 15-cell limit on a room's floor plane, so the floor
// checks in PlanProblems meet rooms that need several planes.
testing::TestLocation PropertyLocation() {
  testing::TestLocation t = testing::MakeTestLocation({5, 3, 1});
  t.location.obstaclesSet = {SCRTileSet{-1, 1, 0, "Tiles/Barrel", 1, 1}};
  t.location.centerSet = {SCRTileSet{-1, 2, 1, "Tiles/Crate", 1, 1},
                          SCRTileSet{2, 1, 1, "Tiles/Pillar", 2, 2},
                          SCRTileSet{-1, 1, 1, "Tiles/Bench", 3, 1}};
  t.location.wallDecalSet = {SCRTileSet{-1, 0, 0, "Decals/Pipe", 3, 1},
                             SCRTileSet{-1, 0, 0, "Decals/Lamp", 1, 1}};
  t.location.arenaConf.minSize = 20;
  t.location.arenaConf.maxSize = 45;
  t.pieces.finishRoom = {15, 15};
  t.pieces.bossRoom = {21, 21};
  t.pieces.boosterRoom = {11, 13};
  return t;
}

// Everything wrong with a plan made over grid; empty when it holds every property.
std::string PlanProblems(const LevelPlan& plan, const DTGrid& grid, const LocationTemplates& pieces) {
  // Problems are collected rather than stopping at the first, so a failing seed reports everything
  // that is wrong with its plan at once.
  std::ostringstream out;
  // Wall runs cover every wall cell exactly once and their pieces add up to their length.
  const auto index = [&grid](int x, int y) { return static_cast<std::size_t>(x) * grid.Height() + y; };
  // Per-cell arrays are laid out column by column through index: in a grid 50 high, cell (2, 3) is
  // entry 2 * 50 + 3 = 103.
  const std::size_t cells = static_cast<std::size_t>(grid.Width()) * grid.Height();
  // Counts instead of flags, so that a wall cell left out (0) and one covered twice (2) both show
  // up below.
  std::vector<int> covered(cells, 0);
  for (const WallRun& run : plan.wallRuns) {
    // A run's pieces are consecutive in plan.placements, starting at firstPlacement. The sum takes
    // halfSizeX as a piece's whole length along the run: pieces of 5, 3 and 1 fill a run of 9
    // cells.
    int total = 0;
    for (int p = 0; p < run.pieces; ++p)
      total += pieces.wallTypes[plan.placements[run.firstPlacement + p].pieceIndex].halfSizeX;
    if (total != run.length)
      out << "run at " << run.start.x << "," << run.start.y << " filled " << total << "\n";
    for (int c = 0; c < run.length; ++c) {
      const Int2 at = run.start + (run.horizontal ? Int2{c, 0} : Int2{0, c});
      if (grid.GetCell(at.x, at.y) != cell::kWall) out << "run covers a non-wall cell\n";
      ++covered[index(at.x, at.y)];
    }
  }
  // The loop above can only judge cells that some run touches; this pass over the whole grid finds
  // the walls that no run reached.
  for (int x = 0; x < grid.Width(); ++x)
    for (int y = 0; y < grid.Height(); ++y)
      if (grid.GetCell(x, y) == cell::kWall && covered[index(x, y)] != 1)
        out << "wall cell " << x << "," << y << " in " << covered[index(x, y)] << " runs\n";

  // Floor planes partition the room floor and corridor cells.
  std::vector<char> floored(cells, 0);
  for (const FloorPlane& f : plan.floors) {
    // A negative room marks a corridor plane, which may be up to 40 cells a side and must not
    // carry the navigation flag; a room's plane stops at 15 and must carry it.
    const int limit = f.room < 0 ? 40 : 15;
    if (f.size.x > limit || f.size.y > limit) out << "plane too large\n";
    if (f.navigation != (f.room >= 0)) out << "navigation flag wrong\n";
    for (int x = f.cell.x; x < f.cell.x + f.size.x; ++x)
      for (int y = f.cell.y; y < f.cell.y + f.size.y; ++y) {
        const int code = grid.GetCell(x, y);
        const bool fits = f.room < 0 ? code == cell::kCorridor
                                     : code == cell::kFloor || code == cell::kBand || code == cell::kCentre;
        if (!fits) out << "plane on code " << code << "\n";
        // The increment yields the old count, so the first plane on a cell passes silently and a
        // second one is reported. The count left behind tells the next pass which cells have a
        // floor.
        if (floored[index(x, y)]++) out << "planes overlap at " << x << "," << y << "\n";
      }
  }
  for (int x = 0; x < grid.Width(); ++x)
    for (int y = 0; y < grid.Height(); ++y) {
      const int code = grid.GetCell(x, y);
      // The range test leans on the numeric order of the cell codes, so renumbering them changes
      // which cells need a floor. Walls are excepted because no plane may lie on them.
      if (code >= cell::kFloor && code <= cell::kCorridor && code != cell::kWall && !floored[index(x, y)])
        out << "cell " << x << "," << y << " of code " << code << " has no floor\n";
    }

  // Obstacle tiles stand on their own codes and never overlap.
  std::vector<char> tiles(cells, 0);
  // Band and centre tiles share one count array, so an overlap is found between the two kinds as
  // well as within one.
  for (const Placement& p : plan.placements) {
    if (p.kind != PieceKind::BandTile && p.kind != PieceKind::CentreTile) continue;
    const int code = p.kind == PieceKind::BandTile ? cell::kBand : cell::kCentre;
    for (int x = p.cell.x; x < p.cell.x + p.footprint.x; ++x)
      for (int y = p.cell.y; y < p.cell.y + p.footprint.y; ++y) {
        if (grid.GetCell(x, y) != code) out << "tile off its code at " << x << "," << y << "\n";
        if (tiles[index(x, y)]++) out << "tiles overlap at " << x << "," << y << "\n";
      }
  }

  // One door per opening: the doors of a room's ring cover exactly its cells that are not wall.
  for (std::size_t k = 0; k < plan.rooms.size(); ++k) {
    const PlannedRoom& room = plan.rooms[k];
    if (room.custom) continue;
    // lo and hi are opposite corners of the ring one cell outside the room. A 21 by 21 room at
    // (30, 30) fills 20 to 40, so lo is 30 - 10 - 1 = 19 and hi is 19 + 21 + 1 = 41.
    const Int2 lo = room.pos - Int2{room.size.x / 2, room.size.y / 2} - Int2{1, 1};
    const Int2 hi = lo + room.size + Int2{1, 1};
    int open = 0;
    // Both loops leave out the four ring corners, which touch the room only diagonally and cannot
    // be an opening. Each comparison adds 1 for a cell that is not wall.
    for (int x = lo.x + 1; x < hi.x; ++x)
      open += (grid.GetCell(x, lo.y) != cell::kWall) + (grid.GetCell(x, hi.y) != cell::kWall);
    for (int y = lo.y + 1; y < hi.y; ++y)
      open += (grid.GetCell(lo.x, y) != cell::kWall) + (grid.GetCell(hi.x, y) != cell::kWall);
    int doorCells = 0;
    for (const DoorOpening& d : plan.doors) {
      if (d.room != static_cast<int>(k)) continue;
      doorCells += d.cells;
      if (grid.GetCell(d.centre.x, d.centre.y) == cell::kWall) out << "door on a wall\n";
    }
    // The totals are compared: openings of 3 and 5 cells need doors whose cells add up to 8.
    if (open != doorCells)
      out << "room " << k << ": " << open << " open ring cells, doors cover " << doorCells << "\n";
  }

  // The additional entry is the leading -1 that BuildOrderAndCaptureMarkers checks.
  if (plan.roomObjs.size() != plan.rooms.size() + 1) out << "RoomObj count " << plan.roomObjs.size() << "\n";
  return out.str();
}

TEST(LevelPlanProperties, HoldOverAThousandStages) {
  const testing::TestLocation t = PropertyLocation();
  // One builder makes all the stages, so anything left over from an earlier stage would show up in
  // a later plan.
  DTTestController builder(t.location, t.pieces);
  int doors = 0, tiles = 0;
  for (std::uint32_t seed = 0; seed < 1000; ++seed) {
    Random random(seed);
    // The first argument is true for every third seed (2, 5, 8 and so on), which puts both
    // settings through the same checks.
    const PlannedLevel level = builder.GenerateRooms(seed % 3 == 2, 3, random);
    ASSERT_EQ(level.status, GenerationStatus::Success) << "seed " << seed;
    const std::string problems = PlanProblems(level.plan, builder.layout().grid(), t.pieces);
    ASSERT_TRUE(problems.empty()) << "seed " << seed << ":\n" << problems;
    doors += static_cast<int>(level.plan.doors.size());
    for (const Placement& p : level.plan.placements) tiles += p.kind == PieceKind::CentreTile;
    EXPECT_EQ(level.plan.spawners.size(), 3u);
  }
  // The totals keep the checks from passing on plans with hardly any doors or tiles: the thousand
  // stages must average more than 4 doors and 3 centre tiles.
  EXPECT_GT(doors, 1000 * 4);  // every arena is reached, so doors are the rule
  EXPECT_GT(tiles, 1000 * 3);
}

TEST(LevelPlanProperties, TheSameSeedGivesTheSamePlan) {
  const testing::TestLocation t = PropertyLocation();
  // Two builders go through the same seeds side by side, so equal plans must come from equal draws
  // and not from a shared builder.
  DTTestController first(t.location, t.pieces), second(t.location, t.pieces);
  for (std::uint32_t seed = 0; seed < 50; ++seed) {
    Random a(seed), b(seed);
    const PlannedLevel one = first.GenerateRooms(false, 3, a);
    const PlannedLevel two = second.GenerateRooms(false, 3, b);
    EXPECT_TRUE(one.plan == two.plan) << "seed " << seed;
    // Two empty plans would also compare equal, so the plan has to hold something for the
    // comparison to count.
    EXPECT_FALSE(one.plan.placements.empty());
  }
}

TEST(LevelPlanProperties, BuildOrderAndCaptureMarkers) {
  const testing::TestLocation t = PropertyLocation();
  DTTestController builder(t.location, t.pieces);
  Random random(7);
  const PlannedLevel level = builder.GenerateRooms(false, 3, random);
  const LevelPlan& plan = level.plan;
  ASSERT_EQ(level.status, GenerationStatus::Success);
  // Custom-room copies first: one finish room and two boosters.
  ASSERT_GE(plan.placements.size(), 3u);
  EXPECT_EQ(plan.placements[0].templatePath, "Rooms/Finish");
  EXPECT_EQ(plan.placements[1].templatePath, "Rooms/Booster");
  EXPECT_EQ(plan.placements[2].templatePath, "Rooms/Booster");
  EXPECT_EQ(plan.roomObjs.front(), -1);
  ASSERT_EQ(plan.rooms.size(), 7u);  // 3 arenas, start, finish, 2 boosters
  for (std::size_t k = 0; k < plan.rooms.size(); ++k) {
    const PlannedRoom& room = plan.rooms[k];
    // Arenas take the first room indices, ahead of the start, finish and booster rooms; the
    // capture checks below use the same index k to match placements to their room.
    EXPECT_EQ(room.arena, k < 3);
    // A capture sees its room's band tiles but none of its centre tiles.
    for (std::size_t p = room.captureAfterPlacements; p < plan.placements.size(); ++p)
      EXPECT_FALSE(plan.placements[p].room == static_cast<int>(k) &&
                   plan.placements[p].kind == PieceKind::BandTile);
    // captureAfterPlacements splits the placement list: entries before it are in place when the
    // room is captured, entries from it on come later. The room's band tiles must therefore lie
    // before the split and its centre tiles after it.
    for (std::size_t p = 0; p < room.captureAfterPlacements; ++p)
      EXPECT_FALSE(plan.placements[p].room == static_cast<int>(k) &&
                   plan.placements[p].kind == PieceKind::CentreTile);
    EXPECT_EQ(room.boxMax.y - room.boxMin.y, 7);
    // Half of the box height of 7 checked above.
    EXPECT_EQ(room.cameraRecord.y, 3.5f);
  }
  EXPECT_EQ(plan.respawn.y, 1);
  // Decals come after every room and corridor piece, fillers last.
  bool decals = false, fillers = false;
  // Each flag stays set once its kind has appeared, so a room or corridor piece after the first
  // decal fails, and so does a decal after the first filler.
  for (const Placement& p : plan.placements) {
    if (p.kind == PieceKind::Decal) decals = true;
    if (p.kind == PieceKind::Filler) fillers = true;
    if (decals) {
      EXPECT_TRUE(p.kind == PieceKind::Decal || p.kind == PieceKind::Filler);
    }
    if (fillers) {
      EXPECT_EQ(p.kind, PieceKind::Filler);
    }
  }
  // Without a decal and a filler in the plan the order checks above would have had nothing to
  // test.
  EXPECT_TRUE(decals && fillers);
}

}  // namespace
}  // namespace quarnel::levels
