/*
 * Builds the inputs for planner tests: a grid read from text rows, and a location whose piece
 * names and piece sizes are filled in together.
 */
#include "PlannerTestSupport.h"

namespace quarnel::levels::testing {

DTGrid GridFromRows(const std::vector<std::string>& rows) {
  const int height = static_cast<int>(rows.size());
  // At least one row is needed, and each row must be as long as the first, whose length sets the
  // width.
  const int width = static_cast<int>(rows.front().size());
  DTGrid grid(width, height, 0, 0);
  for (int r = 0; r < height; ++r) {
    // Text runs downwards while y grows upwards: of three rows, r 0 fills y 2 and r 2 fills y 0.
    const int y = height - 1 - r;
    for (int x = 0; x < width; ++x) {
      const char c = rows[r][x];
      grid.SetCell(x, y, c == '.' ? 0 : c == 'W' ? kWallBuilt : c - '0');
    }
  }
  return grid;
}

TestLocation MakeTestLocation(std::initializer_list<int> wallLengths) {
  TestLocation t;
  for (int n : wallLengths) {
    t.location.wallTypes.push_back("Walls/" + std::to_string(n));
    t.pieces.wallTypes.push_back(WallPiece{n, 1, {}});
  }
  t.location.cornerObj = "Walls/Corner";
  t.location.blockWall = "Walls/Door";
  t.location.emptyObj = "Walls/Filler";
  t.location.finishRoom = "Rooms/Finish";
  t.location.bossRoom = "Rooms/Boss";
  t.location.boosterRoom = "Rooms/Booster";
  t.location.arenaConf.minSize = 21;
  t.location.arenaConf.maxSize = 31;
  t.pieces.finishRoom = {15, 15};
  t.pieces.bossRoom = {21, 21};
  t.pieces.boosterRoom = {11, 11};
  return t;
}

}  // namespace quarnel::levels::testing
