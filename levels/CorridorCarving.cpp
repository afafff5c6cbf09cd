#include "levels/CorridorCarving.h"

#include <algorithm>

namespace quarnel::levels {

void DrawCell(DTGrid& grid, int i, int j, const std::vector<int>& arenaTiles) {
  if (!grid.Valid(i, j)) return;
  const int c = grid.GetCell(i, j);
  if (c == cell::kCentre) return;
  int type = cell::kCorridor;
  if (c == cell::kCustom)
    type = cell::kCustom;
  else if (std::find(arenaTiles.begin(), arenaTiles.end(), c) != arenaTiles.end())
    type = cell::kFloor;
  grid.SetCell(i, j, type);
}

void DrawCorridowObj(DTGrid& grid, Int2 c, int dirX, int dirY, const std::vector<int>& arenaTiles) {
  DrawCell(grid, c.x, c.y, arenaTiles);
  DrawCell(grid, c.x + dirX, c.y + dirY, arenaTiles);
  DrawCell(grid, c.x + 2 * dirX, c.y + 2 * dirY, arenaTiles);
  DrawCell(grid, c.x - dirX, c.y - dirY, arenaTiles);
  DrawCell(grid, c.x - 2 * dirX, c.y - 2 * dirY, arenaTiles);
}

void CarvePath(DTGrid& grid, const std::vector<Int2>& path, const std::vector<int>& arenaTiles) {
  if (path.empty()) return;
  DrawCell(grid, path[0].x, path[0].y, arenaTiles);
  Int2 prev;
  for (std::size_t i = 1; i < path.size(); ++i) {
    const Int2 d = path[i] - path[i - 1];
    DrawCorridowObj(grid, path[i], d.y, d.x, arenaTiles);
    // The first step, a straight step and a reversal need no corner.
    if (prev.x != d.x && prev.y != d.y)
      for (int k = 1; k <= 3; ++k) DrawCorridowObj(grid, path[i] - d * k, prev.x, prev.y, arenaTiles);
    prev = d;
  }
}

void CreateWalls(DTGrid& grid) {
  // Only empty cells change, and never into a code that raises walls, so marking the empty neighbours
  // of every floor, band and corridor cell gives the same grid as testing each empty cell.
  for (int x = 0; x < grid.Width(); ++x) {
    for (int y = 0; y < grid.Height(); ++y) {
      const int code = grid.GetCell(x, y);
      if (code != cell::kFloor && code != cell::kBand && code != cell::kCorridor) continue;
      for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy)
          if (grid.GetCell(x + dx, y + dy) == cell::kEmpty) grid.SetCell(x + dx, y + dy, cell::kWall);
    }
  }
}

}  // namespace quarnel::levels
