#pragma once

#include <string>

namespace quarnel::levels {

// One placeable tile of a location: an obstacle, a centre tile or a wall decal.
struct SCRTileSet {
  int maxCount = -1;  // the most copies in one room; -1 for no limit
  int maxSizeDeadZone = 0;
  int minSizeDeadZone = 0;  // inclusive range of extra cells kept free beyond a placed tile
  std::string prototypeGo;  // template path
  int sizeX = 1;            // footprint in cells before rotation; for a decal, its length along the wall
  int sizeY = 1;

  // Equal entries stand for one tile set, even when listed in both the band and the centre lists.
  bool operator==(const SCRTileSet&) const = default;
};

}  // namespace quarnel::levels
