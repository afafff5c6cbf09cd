/*
 * Walks the grid column by column, picks the longest wall run at each uncovered cell and lets
 * SetObj place one randomly chosen decal at its start. Covered cells change code in the working
 * copy, so the scan passes over them and later runs no longer include them. The placements go into
 * context.plan.
 */
#include "levels/DecalPlanning.h"

#include <algorithm>
#include <vector>

namespace quarnel::levels {

namespace {
constexpr Int2 kDirections[4] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
constexpr int kRotations[4] = {0, 90, 180, 270};
constexpr int kDecalCovered = kWallBuilt;
}  // namespace

bool SetObj(DTGrid& grid, int x, int y, int sizeX, int sizeY, int rot, PlanContext& context) {
  const std::vector<SCRTileSet>& sets = context.location.wallDecalSet;
  // A run towards -x or -y arrives negative, so the maximum is 0 and only a set whose sizeX is 0
  // or less could fit.
  const int limit = std::max(sizeX, sizeY);
  std::vector<int> candidates;
  for (int k = 0; k < static_cast<int>(sets.size()); ++k)
    if (sets[k].sizeX <= limit) candidates.push_back(k);
  if (candidates.empty()) return false;
  const int pick = candidates[context.random.Range(0, static_cast<int>(candidates.size()))];
  const SCRTileSet& set = sets[pick];
  const float h = static_cast<float>(set.sizeX) * 0.5f;
  Placement& made = context.plan.placements.emplace_back();
  made.kind = PieceKind::Decal;
  made.templatePath = set.prototypeGo;
  // Moves half the decal's length along the run: x = 4 with a set 3 long along +x gives 5.5.
  made.position = {static_cast<float>(x) + (sizeX > 0 ? h : 0.0f), 0,
                   static_cast<float>(y) + (sizeY > 0 ? h : 0.0f)};
  made.yaw = static_cast<float>(rot);
  made.group = PlanGroup::Decals;
  made.pieceIndex = pick;
  // Later decals start on and count only the cells this one leaves bare.
  const int length = std::max(set.sizeX, 1);
  grid.SetSquareCells(x, y, sizeX > 0 ? length : 1, sizeY > 0 ? length : 1, kDecalCovered);
  return true;
}

void SetWallDecals(DTGrid grid, PlanContext& context) {
  if (context.location.wallDecalSet.empty()) return;
  for (int i = 0; i < grid.Width() - 1; ++i) {
    for (int j = 0; j < grid.Height() - 1; ++j) {
      if (grid.GetCell(i, j) != cell::kWall) continue;
      int best = 0, run = 0;
      for (int k = 0; k < 4; ++k) {
        const int r = grid.GetSizeTile(i, j, kDirections[k].x, kDirections[k].y, cell::kWall);
        if (r > run) {
          run = r;
          best = k;
        }
      }
      // The result is ignored: where nothing fits, the cell stays wall and can still count in
      // later runs.
      SetObj(grid, i, j, kDirections[best].x * run, kDirections[best].y * run, kRotations[best], context);
    }
  }
}

}  // namespace quarnel::levels
