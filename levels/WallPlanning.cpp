/*
 * Turns the wall cells of a level grid into placements of wall and corner pieces. GenerateWalls
 * scans a window and hands each unbuilt wall cell to SetGroupWalls, which measures the run, asks
 * GetWalls for pieces to fill it and SetWall for where and how each one stands. The results go
 * into the plan held by the shared PlanContext. A finished run is marked kWallBuilt, which keeps
 * the scan from starting on it again while neighbouring runs still see it as wall.
 */
#include "levels/WallPlanning.h"

#include <cmath>
#include <string>

#include "levels/FloorPlanning.h"
#include "platform/core/Error.h"
#include "platform/core/Log.h"

namespace quarnel::levels {

namespace {

constexpr int kWallCodes[] = {cell::kWall};

// Built runs count as wall too, so a corner is still recognised after one of its arms has been
// placed.
bool In(const DTGrid& grid, int i, int j) {
  const int code = grid.GetCell(i, j);
  return code == cell::kWall || code == kWallBuilt;
}

int Nearest(float v) {
  return static_cast<int>(std::nearbyint(v));
}  // halves to even

// Keeps obstacle tiles off the cells of the piece's boxes, turned with the piece.
void ClearObs(DTGrid& obsGrid, const WallPiece& type, const WallSlot& slot) {
  for (const ObsBox& box : type.obs) {
    const Vector3 c = RotateY(box.center, slot.yaw);
    // Turning can make an extent negative, hence the absolute values below.
    const Vector3 e = RotateY(box.extents, slot.yaw);
    obsGrid.SetSquareCells(static_cast<int>(slot.position.x) + Nearest(c.x),
                           static_cast<int>(slot.position.z) + Nearest(c.z), Nearest(std::fabs(e.x)),
                           Nearest(std::fabs(e.z)), cell::kEmpty);
  }
}

}  // namespace

std::vector<int> GetWalls(const std::vector<WallPiece>& wallTypes, int size) {
  if (wallTypes.empty()) throw Error("A location has no wall types", "list at least one wall piece");
  std::vector<int> stack;
  while (size > 0) {
    int t = static_cast<int>(wallTypes.size()) - 1;
    // With lengths 4, 2, 1 and size 7 this picks 4, 2, 1; with lengths 4, 2 and size 5 the one
    // cell left over falls to the 2.
    for (int k = 0; k < static_cast<int>(wallTypes.size()); ++k) {
      if (wallTypes[k].halfSizeX <= size) {
        t = k;
        break;
      }
    }
    // A length below 1 would never use up size, and the loop would not end.
    if (wallTypes[t].halfSizeX < 1)
      throw Error("Wall type " + std::to_string(t) + " has length " + std::to_string(wallTypes[t].halfSizeX),
                  "every wall piece must be at least 1 cell long");
    stack.push_back(t);
    size -= wallTypes[t].halfSizeX;
  }
  return stack;
}

WallSlot SetWall(int i, int j, const DTGrid& grid, int n) {
  const bool r = In(grid, i + 1, j), l = In(grid, i - 1, j), u = In(grid, i, j + 1), d = In(grid, i, j - 1);
  const Vector3 at{static_cast<float>(i), 0, static_cast<float>(j)};
  // The diagonal cell must not be wall, so that part of a solid block is not taken for an L.
  if (r && u && !In(grid, i + 1, j + 1) && !l && !d) return {true, at, 0};
  if (r && d && !In(grid, i + 1, j - 1) && !l && !u) return {true, at, 90};
  if (l && d && !In(grid, i - 1, j - 1) && !r && !u) return {true, at, 180};
  if (l && u && !In(grid, i - 1, j + 1) && !r && !d) return {true, at, 270};
  // Distance from the first cell to the middle of the piece: 1 for n = 3, 1.5 for n = 4.
  const float o = n % 2 == 1 ? static_cast<float>(n / 2) : static_cast<float>(n / 2) - 0.5f;
  if (r && l) {
    const int up = grid.GetCell(i, j + 1);
    return {false, {at.x + o, 0, at.z}, up != cell::kEmpty && !u ? 0.0f : 180.0f};
  }
  const int right = grid.GetCell(i + 1, j);
  return {false, {at.x, 0, at.z + o}, right == cell::kEmpty || r ? 270.0f : 90.0f};
}

int SetGroupWalls(DTGrid& grid, DTGrid& obsGrid, int i, int j, int maxX, int maxY, WallTarget target,
                  PlanContext& context) {
  const Int2 block = GetTileSizeRect(grid, i, j, maxX, maxY, kWallCodes);
  if (block.x > 1 && block.y > 1) {
    Log::Message("Bug incoming");
    ++context.plan.bugIncoming;
  }
  // A square block, a single cell included, counts as vertical.
  const bool horizontal = block.y < block.x;
  const int length = horizontal ? block.x : block.y;
  std::vector<int> stack = GetWalls(context.pieces.wallTypes, length);
  const int n = static_cast<int>(stack.size());
  std::vector<int> slots(stack.size());
  for (int k = 0; k < n; ++k) {
    // Fills from both ends inwards: for n = 5 the popped pieces go to slots 0, 4, 1, 3, 2. The
    // pieces GetWalls chose last thus stand at the ends and its first choices in the middle.
    slots[k % 2 == 0 ? k / 2 : n - 1 - k / 2] = stack.back();
    stack.pop_back();
  }
  // Recorded before any piece is added, so placements.size() is the index of the run's first
  // piece.
  context.plan.wallRuns.push_back(WallRun{{i, j}, horizontal, length, context.plan.placements.size(), n});
  Int2 cursor{i, j};
  for (int type : slots) {
    const WallPiece& piece = context.pieces.wallTypes[type];
    const WallSlot slot = SetWall(cursor.x, cursor.y, grid, piece.halfSizeX);
    Placement& made = context.plan.placements.emplace_back();
    made.kind = slot.corner ? PieceKind::Corner : PieceKind::Wall;
    made.templatePath = slot.corner ? context.location.cornerObj : context.location.wallTypes[type];
    made.position = slot.position;
    made.yaw = slot.yaw;
    made.group = target.group;
    made.room = target.room;
    made.pieceIndex = type;
    ClearObs(obsGrid, piece, slot);
    cursor += horizontal ? Int2{piece.halfSizeX, 0} : Int2{0, piece.halfSizeX};
  }
  grid.SetSquareCells(i, j, horizontal ? length : 1, horizontal ? 1 : length, kWallBuilt);
  return n;
}

int GenerateWalls(DTGrid& grid, DTGrid& obsGrid, int minX, int maxX, int minY, int maxY, WallTarget target,
                  PlanContext& context) {
  int made = 0;
  for (int x = minX; x < maxX; ++x)
    for (int y = minY; y < maxY; ++y)
      if (grid.GetCell(x, y) == cell::kWall)
        made += SetGroupWalls(grid, obsGrid, x, y, maxX, maxY, target, context);
  return made;
}

}  // namespace quarnel::levels
