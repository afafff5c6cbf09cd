#pragma once

#include <cstdint>

#include "levels/Int2.h"

// Exact plane predicates on integer points. Floating-point forms misjudge points on an edge and
// cocircular quadrilaterals, which corrupts the triangulation or makes its flips repeat forever.
namespace quarnel::levels::scLineIntersector {

// Largest coordinate magnitude for which the predicates below are exact.
inline constexpr int kMaxCoordinate = 1 << 22;

// Twice the signed area of (a, b, p): positive when p lies to the left of a -> b, zero when collinear.
std::int64_t Orientation(Int2 a, Int2 b, Int2 p);
// p1 and p2 lie on the same side of the line a-b; a point on the line counts for either side.
bool SameSide(Int2 p1, Int2 p2, Int2 a, Int2 b);
// p lies inside the triangle a, b, c or on its boundary.
bool PointInTraingle(Int2 p, Int2 a, Int2 b, Int2 c);
// Positive when d lies strictly inside the circle through a, b and c (in either orientation), zero on
// it, negative outside. a, b and c must not be collinear.
int InCircle(Int2 a, Int2 b, Int2 c, Int2 d);

}  // namespace quarnel::levels::scLineIntersector
