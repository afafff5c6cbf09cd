/*
 * Finds the point of a Bullet shape nearest to a query point by working in the shape's own frame.
 * The query comes in through the inverse pose; a box clamps it, a sphere or capsule treats it as
 * lying around a core point, and a mesh goes through the triangles near it. Each branch fills a
 * local result, of which only the point is carried back at the end. Other shape types, and a mesh
 * with no triangle in reach, give a result whose found is false.
 */
#include "platform/physics/ClosestPoint.h"

#include <algorithm>
#include <limits>

#include "platform/physics/BulletConvert.h"

namespace quarnel::physics {
namespace {

ClosestPoint Solid(const btVector3& p, const btVector3& onSurface, bool inside) {
  if (inside) return {FromBt(p), 0, true, true};
  return {FromBt(onSurface), (p - onSurface).length(), false, true};
}

// With the core at the origin, radius 0.5 and p at (2, 0, 0), d is scaled by 0.25 to the surface
// point (0.5, 0, 0), at distance 1.5. The lower bound on len avoids a division by zero when p is
// the core itself.
ClosestPoint RoundAround(const btVector3& p, const btVector3& core, btScalar radius) {
  const btVector3 d = p - core;
  const btScalar len = d.length();
  return Solid(p, core + d * (radius / std::max(len, btScalar(1e-12))), len <= radius);
}

btVector3 ClosestOnTriangle(const btVector3& p, const btVector3& a, const btVector3& b, const btVector3& c) {
  // Region tests over the triangle's vertices, edges and face.
  const btVector3 ab = b - a, ac = c - a, ap = p - a;
  const btScalar d1 = ab.dot(ap), d2 = ac.dot(ap);
  if (d1 <= 0 && d2 <= 0) return a;
  const btVector3 bp = p - b;
  const btScalar d3 = ab.dot(bp), d4 = ac.dot(bp);
  if (d3 >= 0 && d4 <= d3) return b;
  const btScalar vc = d1 * d4 - d3 * d2;
  // For a (0,0,0), b (2,0,0), c (0,2,0) and p (1,-1,0), d1 is 2, d3 is -2 and vc is -8, so the
  // result lies 2/4 along ab, at (1,0,0).
  if (vc <= 0 && d1 >= 0 && d3 <= 0) return a + ab * (d1 / (d1 - d3));
  const btVector3 cp = p - c;
  const btScalar d5 = ab.dot(cp), d6 = ac.dot(cp);
  if (d6 >= 0 && d5 <= d6) return c;
  const btScalar vb = d5 * d2 - d1 * d6;
  if (vb <= 0 && d2 >= 0 && d6 <= 0) return a + ac * (d2 / (d2 - d6));
  const btScalar va = d3 * d6 - d5 * d4;
  if (va <= 0 && (d4 - d3) >= 0 && (d5 - d6) >= 0) return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
  // Only a p above or below the face gets here; dividing by the sum makes the three corner weights
  // add up to 1.
  const btScalar denom = 1 / (va + vb + vc);
  return a + ab * (vb * denom) + ac * (vc * denom);
}

struct NearestTriangle : btTriangleCallback {
  btVector3 p;
  btVector3 best;
  btScalar bestDistance2 = std::numeric_limits<btScalar>::max();
  void processTriangle(btVector3* t, int, int) override {
    const btVector3 q = ClosestOnTriangle(p, t[0], t[1], t[2]);
    const btScalar d2 = (q - p).length2();
    if (d2 < bestDistance2) {
      bestDistance2 = d2;
      best = q;
    }
  }
};

}  // namespace

ClosestPoint ClosestPointOn(const btCollisionShape& shape, const btTransform& pose, Vector3 point,
                            float within) {
  const btVector3 p = pose.invXform(ToBt(point));
  ClosestPoint local;
  switch (shape.getShapeType()) {
    case BOX_SHAPE_PROXYTYPE: {
      const auto& box = static_cast<const btBoxShape&>(shape);
      const btVector3 h = box.getHalfExtentsWithMargin();
      // Clamping returns an inside coordinate unchanged, so the exact comparison q == p is a sound
      // test for being inside.
      const btVector3 q(std::clamp(p.x(), -h.x(), h.x()), std::clamp(p.y(), -h.y(), h.y()),
                        std::clamp(p.z(), -h.z(), h.z()));
      local = Solid(p, q, q == p);
      break;
    }
    case SPHERE_SHAPE_PROXYTYPE:
      local = RoundAround(p, {0, 0, 0}, static_cast<const btSphereShape&>(shape).getRadius());
      break;
    case CAPSULE_SHAPE_PROXYTYPE: {
      const auto& capsule = static_cast<const btCapsuleShape&>(shape);
      // Half the straight part, without the caps: the core is the nearest point on that segment of
      // the y axis.
      const btScalar half = capsule.getHalfHeight();
      local = RoundAround(p, {0, std::clamp(p.y(), -half, half), 0}, capsule.getRadius());
      break;
    }
    case TRIANGLE_MESH_SHAPE_PROXYTYPE: {
      NearestTriangle nearest;
      nearest.p = p;
      const btVector3 reach(within, within, within);
      static_cast<const btConcaveShape&>(shape).processAllTriangles(&nearest, p - reach, p + reach);
      // The untouched start value means that no triangle was visited.
      if (nearest.bestDistance2 == std::numeric_limits<btScalar>::max()) return {};
      local = Solid(p, nearest.best, false);
      break;
    }
    default:
      return {};
  }
  // Distance and inside need no change, as a rotation and a translation keep lengths.
  local.point = FromBt(pose(ToBt(local.point)));
  return local;
}

}  // namespace quarnel::physics
