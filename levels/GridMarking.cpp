/*
 * Sizes the grid and writes the room codes into it. CreateGrid makes it, SetGridAttachFloorRooms
 * stamps the rooms, and CreateObstacles then draws bands and centres over the arenas through
 * DrawRandomizedGrid. The order matters, since later writes replace earlier ones and stamping the
 * rooms last would erase the obstacles.
 */
#include "levels/GridMarking.h"

#include <algorithm>

namespace quarnel::levels {

namespace {
constexpr float kRoomMargin = 3.0f;
constexpr int kGridMargin = 20;
// An arena's centre starts this many cells inside its band.
constexpr int kCentreInsetBeyondBand = 3;

Int2 FirstCell(const VertexNode& room) {
  // Size 4 at Pos 10 starts at 8 and covers 8 to 11; size 5 also starts at 8 and covers 8 to 12.
  return room.Pos - Int2{room.Size.x / 2, room.Size.y / 2};
}
}  // namespace

DTGrid CreateGrid(const std::vector<VertexNode*>& rooms) {
  Vector2 lo, hi;  // the box starts as the layout origin
  for (const VertexNode* room : rooms) {
    // A room with X() 10 and Size.x 4 has half 3.5 and reaches 13.5; alone it gives a width of 13
    // + 40 = 53 and a lowest x of -20.
    const Vector2 half{(static_cast<float>(room->Size.x) + kRoomMargin) * 0.5f,
                       (static_cast<float>(room->Size.y) + kRoomMargin) * 0.5f};
    lo = {std::min(lo.x, room->X() - half.x), std::min(lo.y, room->Y() - half.y)};
    hi = {std::max(hi.x, room->X() + half.x), std::max(hi.y, room->Y() + half.y)};
  }
  // Casts truncate towards zero.
  return DTGrid(static_cast<int>(hi.x - lo.x) + 2 * kGridMargin,
                static_cast<int>(hi.y - lo.y) + 2 * kGridMargin, static_cast<int>(lo.x) - kGridMargin,
                static_cast<int>(lo.y) - kGridMargin);
}

void SetGridAttachFloorRooms(DTGrid& grid, const std::vector<VertexNode*>& rooms) {
  for (const VertexNode* room : rooms) {
    const Int2 first = FirstCell(*room);
    grid.SetWorldSquareCells(first.x, first.y, room->Size.x, room->Size.y,
                             room->Custom ? cell::kCustom : cell::kFloor);
  }
}

void CreateObstacles(DTGrid& grid, const std::vector<VertexNode*>& arenas, int widthWalls, Random& random) {
  const int w = widthWalls;
  for (const VertexNode* arena : arenas) {
    const Int2 size = arena->Size;
    const Int2 lo = FirstCell(*arena);
    const Int2 hi = lo + size - Int2{1, 1};
    // The strips overlap in the corners, and each call fills its strip before opening a gap, so a
    // later strip can close an earlier gap there.
    DrawRandomizedGrid(grid, lo.x, lo.y, size.x, w, 0, 2, cell::kBand, random);
    DrawRandomizedGrid(grid, lo.x, lo.y, w, size.y, 0, 2, cell::kBand, random);
    // Negative sizes grow this strip and the next back from the far corner.
    DrawRandomizedGrid(grid, hi.x, hi.y, -size.x, -w, 0, 2, cell::kBand, random);
    DrawRandomizedGrid(grid, hi.x, hi.y, -w, -size.y, 0, 2, cell::kBand, random);
    // With w = 2, k is 5: an arena 12 cells wide gets a centre 2 wide, and one 10 wide gets none.
    const int k = w + kCentreInsetBeyondBand;
    // An arena too small for a centre gets none, rather than one drawn backwards.
    if (size.x - 2 * k > 0 && size.y - 2 * k > 0)
      DrawRandomizedGrid(grid, lo.x + k, lo.y + k, size.x - 2 * k, size.y - 2 * k, 0, 0, cell::kCentre, random);
  }
}

void DrawRandomizedGrid(DTGrid& grid, int posX, int posY, int sizeX, int sizeY, int minBox, int maxBox,
                        int type, Random& random) {
  grid.SetWorldSquareCells(posX, posY, sizeX, sizeY, type);
  // Half-open bounds for either sign: posX 10 with sizeX -5 covers 6 to 10, so xLo is 6 and xHi is
  // 11.
  const int xLo = sizeX >= 0 ? posX : posX + sizeX + 1;
  const int xHi = sizeX >= 0 ? posX + sizeX : posX + 1;
  const int yLo = sizeY >= 0 ? posY : posY + sizeY + 1;
  const int yHi = sizeY >= 0 ? posY + sizeY : posY + 1;
  const int gaps = random.Range(minBox, maxBox);
  for (int n = 0; n < gaps; ++n) {
    const int x0 = random.Range(xLo, xHi);
    const int y0 = random.Range(yLo, yHi);
    // At most xHi - x0, so the gap stays inside the rectangle. Drawing each value in its own
    // statement keeps the order of the random draws fixed.
    const int gapWidth = random.Range(1, xHi - x0 + 1);
    const int gapHeight = random.Range(1, yHi - y0 + 1);
    grid.SetWorldSquareCells(x0, y0, gapWidth, gapHeight, cell::kFloor);
  }
}

}  // namespace quarnel::levels
