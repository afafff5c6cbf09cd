/*
 * Keeps the cell codes in one flat vector, column after column, and sends every later write
 * through SetCell. The bounds check and the per-code change counters therefore hold for single
 * cells and whole rectangles alike.
 */
#include "levels/DTGrid.h"

#include <cstdlib>

namespace quarnel::levels {

DTGrid::DTGrid(int xSize, int ySize, int minX, int minY)
    : _width(xSize),
      _height(ySize),
      _lowestX(minX),
      _lowestY(minY),
      _cells(static_cast<std::size_t>(xSize) * static_cast<std::size_t>(ySize), cell::kEmpty) {}

void DTGrid::SetCell(int xPos, int yPos, int type) {
  if (!Valid(xPos, yPos)) return;
  int& c = _cells[Index(xPos, yPos)];
  if (c == type) return;
  // Counts both the code that goes and the code that comes, so a table cached for either can tell
  // it is stale.
  ++_changes[Slot(c)];
  ++_changes[Slot(type)];
  c = type;
}

void DTGrid::SetSquareCells(int xPosMin, int yPosMin, int sizeX, int sizeY, int type) {
  const int sx = sizeX < 0 ? -1 : 1;
  const int sy = sizeY < 0 ? -1 : 1;
  for (int a = 0; a < std::abs(sizeX); ++a)
    for (int b = 0; b < std::abs(sizeY); ++b) SetCell(xPosMin + sx * a, yPosMin + sy * b, type);
}

int DTGrid::GetSizeTile(int x, int y, int xMove, int yMove, int type) const {
  // A zero step would count the same cell forever.
  if (xMove == 0 && yMove == 0) return GetCell(x, y) == type ? 1 : 0;
  int count = 0;
  while (Valid(x, y) && GetCell(x, y) == type) {
    ++count;
    x += xMove;
    y += yMove;
  }
  return count;
}

}  // namespace quarnel::levels
