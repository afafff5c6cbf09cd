/*
 * Answers side, triangle and circle questions from the signs of integer determinants, with
 * Orientation as the shared building block.
 */
#include "levels/scLineIntersector.h"

namespace quarnel::levels::scLineIntersector {

namespace {
int Sign(std::int64_t v) {
  return (v > 0) - (v < 0);
}
}  // namespace

std::int64_t Orientation(Int2 a, Int2 b, Int2 p) {
  const std::int64_t bx = std::int64_t{b.x} - a.x, by = std::int64_t{b.y} - a.y;
  const std::int64_t px = std::int64_t{p.x} - a.x, py = std::int64_t{p.y} - a.y;
  // For a = (0, 0), b = (4, 0), p = (1, 2) this is 4 * 2 - 0 * 1 = 8, so p is on the left.
  return bx * py - by * px;
}

bool SameSide(Int2 p1, Int2 p2, Int2 a, Int2 b) {
  // Multiplying signs instead of areas keeps the product within -1 to 1, where it cannot overflow.
  return Sign(Orientation(a, b, p1)) * Sign(Orientation(a, b, p2)) >= 0;
}

bool PointInTraingle(Int2 p, Int2 a, Int2 b, Int2 c) {
  return SameSide(p, a, b, c) && SameSide(p, b, a, c) && SameSide(p, c, a, b);
}

int InCircle(Int2 a, Int2 b, Int2 c, Int2 d) {
  using Wide = __int128;
  const Wide ax = Wide{a.x} - d.x, ay = Wide{a.y} - d.y;
  const Wide bx = Wide{b.x} - d.x, by = Wide{b.y} - d.y;
  const Wide cx = Wide{c.x} - d.x, cy = Wide{c.y} - d.y;
  const Wide det = (ax * ax + ay * ay) * (bx * cy - by * cx) - (bx * bx + by * by) * (ax * cy - ay * cx) +
                   (cx * cx + cy * cy) * (ax * by - ay * bx);
  const int side = (det > 0) - (det < 0);
  // Swapping two corners flips both signs, so the product stays the same.
  return Sign(Orientation(a, b, c)) * side;
}

}  // namespace quarnel::levels::scLineIntersector
