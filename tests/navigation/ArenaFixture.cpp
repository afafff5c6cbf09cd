/*
 * Builds the walled test floor and measures path lengths and ground distances.
 */
#include "ArenaFixture.h"

namespace quarnel::navigation {

BakeSource WalledArena(Vector3 offset) {
  BakeSource s;
  s.AddQuad(offset.x - 30, offset.z - 30, offset.x + 30, offset.z + 30, offset.y);
  s.AddBox(offset + Vector3{-5, 1, 0}, {50, 2, 1});
  return s;
}

// Counting starts at the second corner, so a path with none or one has length 0.
float PathLength(const Path& path) {
  float total = 0;
  for (std::size_t i = 1; i < path.corners.size(); ++i)
    total += Vector3::Distance(path.corners[i - 1], path.corners[i]);
  return total;
}

float Flat(Vector3 a, Vector3 b) {
  return Vector2::Distance({a.x, a.z}, {b.x, b.z});
}

}  // namespace quarnel::navigation
