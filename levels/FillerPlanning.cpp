/*
 * Puts filler pieces on empty cells that border walls or custom rooms, reading the grid without
 * changing it, so one filler never affects where the next goes.
 */
#include "levels/FillerPlanning.h"

namespace quarnel::levels {

namespace {
bool Touches(int code) {
  return code == cell::kWall || code == kWallBuilt || code == cell::kCustom;
}
}  // namespace

bool HasNearTiles(const DTGrid& grid, int x, int y) {
  // At i = 0 this asks for x = -1, so GenerateBlank relies on GetCell answering for cells just
  // outside the grid.
  return Touches(grid.GetCell(x + 1, y)) || Touches(grid.GetCell(x - 1, y)) ||
         Touches(grid.GetCell(x, y + 1)) || Touches(grid.GetCell(x, y - 1));
}

void GenerateBlank(const DTGrid& grid, PlanContext& context) {
  if (context.location.emptyObj.empty()) return;
  for (int i = 0; i < grid.Width(); ++i) {
    for (int j = 0; j < grid.Height(); ++j) {
      if (grid.GetCell(i, j) != cell::kEmpty || !HasNearTiles(grid, i, j)) continue;
      Placement& made = context.plan.placements.emplace_back();
      made.kind = PieceKind::Filler;
      made.templatePath = context.location.emptyObj;
      made.position = {static_cast<float>(i), 0, static_cast<float>(j)};
      made.group = PlanGroup::Blank;
    }
  }
}

}  // namespace quarnel::levels
