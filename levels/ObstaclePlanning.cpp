/*
 * Fills the free cells of a room with randomly chosen tiles. GenerateObstaclesOnTiles scans a
 * rectangle and hands each block it finds to CreateMocks, which picks a tile that fits, records a
 * placement and recodes the used cells in the grid. The scan reads that same grid, so recoded
 * cells are passed over later.
 */
#include "levels/ObstaclePlanning.h"

#include <algorithm>

#include "levels/FloorPlanning.h"

namespace quarnel::levels {

namespace {

constexpr int kUnreached = 9999;

// Compares the tile sets by value, not by address, so equal entries of the two lists share one
// count.
int* CountOf(TileCounts& counts, const SCRTileSet* set) {
  for (auto& [key, count] : counts)
    if (*key == *set) return &count;
  return nullptr;
}

}  // namespace

int GetPositionsTo(const DTGrid& grid, int posX, int posY, int incX, int incY, int target) {
  int count = 0;
  while (grid.GetCell(posX, posY) != target) {
    if (!grid.Valid(posX, posY)) return kUnreached;
    posX += incX;
    posY += incY;
    ++count;
  }
  return count;
}

// Ties fall through to the later tests: with +x and -y both 2 cells away the answer is 1, and with
// all four equal it is 3.
int CheckPositions(const DTGrid& grid, int posX, int posY, int typeCheck) {
  const int a = GetPositionsTo(grid, posX, posY, 1, 0, typeCheck);
  const int b = GetPositionsTo(grid, posX, posY, 0, 1, typeCheck);
  const int c = GetPositionsTo(grid, posX, posY, 0, -1, typeCheck);
  const int d = GetPositionsTo(grid, posX, posY, -1, 0, typeCheck);
  if (a < b && a < c && a < d) return 0;
  if (c < b && c < d) return 1;
  if (d < b) return 2;
  return 3;
}

void CreateMocks(DTGrid& grid, int posX, int posY, int countX, int countY, int type, TileCounts& counts,
                 int room, PlanContext& context) {
  const bool band = type == cell::kBand;
  const std::vector<SCRTileSet>& sets = band ? context.location.obstaclesSet : context.location.centerSet;
  const int dir =
      CheckPositions(grid, posX + countX / 2, posY + countY / 2, band ? cell::kWall : cell::kFloor);
  // A quarter turn swaps the tile's sides, so the block is swapped to match. A block of 2 by 4
  // becomes 4 by 2; a 3 by 2 tile then fits and covers 2 by 3 cells.
  if (dir % 2 == 1) std::swap(countX, countY);

  std::vector<int> candidates;
  for (int k = 0; k < static_cast<int>(sets.size()); ++k) {
    const SCRTileSet& set = sets[k];
    if (set.sizeX > countX || set.sizeY > countY) continue;
    const int* count = CountOf(counts, &set);
    if (set.maxCount == -1 || !count || *count < set.maxCount) candidates.push_back(k);
  }
  if (candidates.empty()) return;
  const int pick = candidates[context.random.Range(0, static_cast<int>(candidates.size()))];
  const SCRTileSet& set = sets[pick];
  if (int* count = CountOf(counts, &set))
    ++*count;
  else
    counts.emplace_back(&set, 1);

  const Int2 footprint = dir % 2 == 1 ? Int2{set.sizeY, set.sizeX} : Int2{set.sizeX, set.sizeY};
  Placement& made = context.plan.placements.emplace_back();
  made.kind = band ? PieceKind::BandTile : PieceKind::CentreTile;
  made.templatePath = set.prototypeGo;
  // The position is the middle of the covered cells: from cell 4, a width of 3 gives 4 + 1.5 - 0.5
  // = 5, the centre of cells 4 to 6.
  made.position = {static_cast<float>(posX) + footprint.x * 0.5f - 0.5f, 0,
                   static_cast<float>(posY) + footprint.y * 0.5f - 0.5f};
  made.yaw = static_cast<float>(dir * 90 + (band ? 180 : 0));
  made.group = PlanGroup::Obstacles;
  made.room = room;
  made.pieceIndex = pick;
  made.cell = {posX, posY};
  made.footprint = footprint;

  // The upper bound of Range is exclusive, hence the + 1. One draw serves both axes: a 2 by 3
  // footprint with a dead zone of 1 recodes 3 by 4 cells.
  const int dead = context.random.Range(set.minSizeDeadZone, set.maxSizeDeadZone + 1);
  grid.SetSquareCells(posX, posY, footprint.x + dead, footprint.y + dead, cell::kCorridor);
}

void GenerateObstaclesOnTiles(int obs, DTGrid& grid, Int2 from, Int2 to, TileCounts& counts, int room,
                              PlanContext& context) {
  const Int2 lowest{grid.lowestX(), grid.lowestY()};
  from = from - lowest;
  to = to - lowest;
  const int codes[] = {obs};
  for (int x = from.x; x <= to.x; ++x) {
    for (int y = from.y; y <= to.y; ++y) {
      if (grid.GetCell(x, y) != obs) continue;
      // The block is measured afresh from each cell, because earlier tiles have changed the grid.
      // Where no tile fits, the cell keeps its code and the scan goes on to the next.
      const Int2 block = GetTileSizeRect(grid, x, y, codes);
      CreateMocks(grid, x, y, block.x, block.y, obs, counts, room, context);
    }
  }
}

}  // namespace quarnel::levels
