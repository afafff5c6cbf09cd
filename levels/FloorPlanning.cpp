/*
 * Covers areas of matching cells with floor planes. GetTileSizeRect measures a rectangle, and
 * CheckFloor cuts it into planes and empties their cells, so a later call does not floor them
 * again unless check holds the empty code.
 */
#include "levels/FloorPlanning.h"

#include <algorithm>

namespace quarnel::levels {

Int2 GetTileSizeRect(const DTGrid& grid, int posX, int posY, int maxX, int maxY, CodeSet types) {
  int columns = 0, height = 0, cap = 999;
  for (;;) {
    const int x = posX + columns;
    if (x >= maxX || !InCodes(types, grid.GetCell(x, posY))) break;
    height = 0;
    while (posY + height < maxY && height < cap && InCodes(types, grid.GetCell(x, posY + height))) ++height;
    ++columns;
    // Heights can only shrink: columns 3, 5 and 2 high give caps 3, 3 and 2, so the result (3, 2)
    // fits inside every column.
    cap = height;
  }
  return {columns, height};
}

Int2 GetTileSizeRect(const DTGrid& grid, int posX, int posY, CodeSet types) {
  return GetTileSizeRect(grid, posX, posY, grid.Width(), grid.Height(), types);
}

int CheckFloor(DTGrid& grid, int i, int j, int maxWidth, int maxHeight, int room, bool addNav, CodeSet check,
               LevelPlan& plan) {
  if (!InCodes(check, grid.GetCell(i, j))) return 0;
  const Int2 rect = GetTileSizeRect(grid, i, j, check);
  const int parent = plan.floorParents++;
  int planes = 0;
  for (int x = i; x < i + rect.x;) {
    // A width of 7 with maxWidth 3 is cut into 3, 3 and 1. Both limits must be at least 1, or the
    // loops would not advance.
    const int sx = std::min(i + rect.x - x, maxWidth);
    for (int y = j; y < j + rect.y;) {
      const int sy = std::min(j + rect.y - y, maxHeight);
      plan.floors.push_back(FloorPlane{{x, y}, {sx, sy}, room, parent, addNav});
      grid.SetSquareCells(x, y, sx, sy, cell::kEmpty);
      ++planes;
      y += sy;
    }
    x += sx;
  }
  return planes;
}

}  // namespace quarnel::levels
