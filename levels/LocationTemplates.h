#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "levels/Int2.h"
#include "platform/core/Math.h"
#include "platform/engine/JsonFwd.h"

namespace quarnel::levels {

// A box, in a wall piece's local axes, whose cells are kept free of obstacle tiles. The extents are read
// as the box's size in cells.
struct ObsBox {
  Vector3 center;
  Vector3 extents;
};

// What the planner needs of a wall piece's ObjTileController.
struct WallPiece {
  int halfSizeX = 1;  // the piece's full length in cells along its run
  int halfSizeY = 1;
  std::vector<ObsBox> obs;
};

// The facts of a location's templates that shape the plan: wall lengths and the custom rooms' sizes
// (CustomRoomController xWidth, yWidth, unrotated).
struct LocationTemplates {
  std::vector<WallPiece> wallTypes;
  Int2 finishRoom;
  Int2 bossRoom;
  Int2 boosterRoom;
};

// How the loader sees content: a template's root object (null when there is none) and whether any
// resource exists at a path.
struct ContentLookup {
  std::function<const Json*(std::string_view path)> templateRoot;
  std::function<bool(std::string_view path)> exists;
};

}  // namespace quarnel::levels
