/*
 * Answers sphere casts and rays in two stages: the broadphase names colliders whose bounds lie in
 * the way, then an exact test per collider decides. A sphere cast gathers its candidates into the
 * world's shared buffers, tests each for overlap at the start and then by sweep, and sorts what it
 * found. A ray keeps just the best hit so far while the broadphase feeds it colliders. Both work
 * in fractions of the cast's length and turn them into distances at the end.
 */
#include <btBulletDynamicsCommon.h>
#include <algorithm>
#include <cmath>

#include "platform/physics/BulletConvert.h"
#include "platform/physics/CollisionObject.h"
#include "platform/physics/Internal.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/PhysicsWorldImpl.h"

namespace quarnel::physics {
namespace {

// "Unlimited" rays still need a finite end for Bullet.
constexpr float kLongestRay = 1e5f;
// Radius Bullet can still sweep; thinner casts behave as this.
constexpr float kThinnest = 1e-4f;

struct CandidateCollector : btBroadphaseAabbCallback {
  std::vector<const btCollisionObject*>* out;
  bool process(const btBroadphaseProxy* proxy) override {
    out->push_back(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    return true;
  }
};

// Where a segment from `from` to `to` (box frame) first enters a box of these half extents: the fraction
// along it and the outward normal of the face. A segment that starts inside does not enter.
bool EnterBox(const btVector3& from, const btVector3& to, const btVector3& half, btScalar& fraction,
              btVector3& normal) {
  // Each axis limits the segment to the fractions between two opposite faces; the segment is
  // inside the box where all three ranges overlap. From (-3,0,0) to (1,0,0) with half extents of
  // 1, x gives near 0.5 and far 1, so the box is entered at 0.5 with normal (-1,0,0).
  const btVector3 d = to - from;
  btScalar enter = 0, leave = 1;
  int axis = -1;
  btScalar side = 0;
  for (int i = 0; i < 3; ++i) {
    // Moving parallel to these faces, the segment is either outside them all along or not limited
    // by this axis, and dividing by d[i] would be meaningless.
    if (std::fabs(d[i]) < btScalar(1e-12)) {
      if (from[i] < -half[i] || from[i] > half[i]) return false;
      continue;
    }
    btScalar near = (-half[i] - from[i]) / d[i], far = (half[i] - from[i]) / d[i];
    btScalar face = -1;
    // Going in the negative direction, the segment meets the positive face first, so the ends swap
    // and the normal flips.
    if (near > far) {
      std::swap(near, far);
      face = 1;
    }
    // Because enter starts at 0 and the test is strict, a start inside the box or right on its
    // face leaves axis at -1, which means no entry.
    if (near > enter) {
      enter = near;
      axis = i;
      side = face;
    }
    leave = std::min(leave, far);
    // This also drops boxes behind the start, where leave falls below 0, and boxes past the end,
    // where enter exceeds 1.
    if (enter > leave) return false;
  }
  if (axis < 0) return false;
  fraction = enter;
  normal = btVector3(0, 0, 0);
  normal[axis] = side;
  return true;
}

// The closest hit of one ray over the broadphase. Boxes, nearly every collider of a level, are solved
// exactly in their own frame; Bullet's general convex test for them was the bulk of the enemies' sight rays.
struct ClosestRay : btBroadphaseRayCallback {
  btVector3 from, to;
  btTransform fromT, toT;
  LayerMask mask;
  Vector3 origin;
  const btCollisionObject* hitObject = nullptr;
  btScalar hitFraction = 1;
  btVector3 hitNormal{0, 0, 0};

  ClosestRay(const btVector3& f, const btVector3& t, LayerMask m, Vector3 o)
      : from(f),
        to(t),
        fromT(btQuaternion::getIdentity(), f),
        toT(btQuaternion::getIdentity(), t),
        mask(m),
        origin(o) {
    const btVector3 dir = (to - from).normalized();
    for (int i = 0; i < 3; ++i) {
      // Bullet's tree test multiplies by the inverse direction, so a zero component gets a huge
      // finite value instead of a division by zero. The segment itself must not have zero length,
      // which Raycast rules out first.
      m_rayDirectionInverse[i] = dir[i] == btScalar(0) ? btScalar(BT_LARGE_FLOAT) : btScalar(1) / dir[i];
      m_signs[i] = m_rayDirectionInverse[i] < 0;
    }
    // As dir has unit length, this is the length of the segment in world units.
    m_lambda_max = dir.dot(to - from);
  }

  bool process(const btBroadphaseProxy* proxy) override {
    // Nothing can be nearer than a hit at fraction 0, so the remaining colliders are skipped.
    if (hitFraction == 0) return false;
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    const CollisionObject& c = *ObjectOf(proxy);
    if (c.isTrigger() || !InMask(mask, c.layer()) || c.Contains(origin)) return true;
    const btCollisionShape* shape = object->getCollisionShape();
    btScalar fraction = 1;
    btVector3 normal;
    if (shape->getShapeType() == BOX_SHAPE_PROXYTYPE) {
      const btTransform& pose = object->getWorldTransform();
      // Bullet stores a box's half extents less its collision margin; adding the margin back gives
      // the full size.
      const btVector3 half = static_cast<const btBoxShape*>(shape)->getHalfExtentsWithMargin();
      btVector3 local;
      // A rigid pose keeps fractions along the segment unchanged, so they compare directly between
      // colliders, and the normal needs only the rotation back.
      if (!EnterBox(pose.invXform(from), pose.invXform(to), half, fraction, local)) return true;
      normal = pose.getBasis() * local;
    } else {
      btCollisionWorld::ClosestRayResultCallback single(from, to);
      // Starting from the best fraction so far lets Bullet discard anything farther away.
      single.m_closestHitFraction = hitFraction;
      btCollisionWorld::rayTestSingle(fromT, toT, const_cast<btCollisionObject*>(object), shape,
                                      object->getWorldTransform(), single);
      if (!single.hasHit()) return true;
      fraction = single.m_closestHitFraction;
      normal = single.m_hitNormalWorld;
    }
    // The broadphase gives no order by distance, so each hit is compared with the best. On a tie
    // the earlier one stays, and a surface reached exactly at the ray's end, fraction 1, does not
    // count.
    if (fraction < hitFraction) {
      hitFraction = fraction;
      hitObject = object;
      hitNormal = normal;
    }
    return true;
  }
};

bool Finite(Vector3 v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

}  // namespace

int PhysicsWorld::SphereCast(Vector3 origin, Vector3 direction, float radius, float maxDistance,
                             std::span<SphereCastHit> hits, LayerMask mask) {
  // The negated comparison also refuses a NaN radius, while an infinite maxDistance passes and is
  // clamped below.
  if (hits.empty() || !Finite(origin) || !Finite(direction) || !(radius >= 0) || std::isnan(maxDistance))
    return 0;
  const Vector3 dir = direction.normalized();
  const float length = dir == Vector3::zero() ? 0 : std::clamp(maxDistance, 0.0f, kLongestRay);
  const float r = std::max(radius, kThinnest);
  const Vector3 end = origin + dir * length;
  const Vector3 reach{r, r, r};
  const Vector3 lo{std::min(origin.x, end.x), std::min(origin.y, end.y), std::min(origin.z, end.z)};
  const Vector3 hi{std::max(origin.x, end.x), std::max(origin.y, end.y), std::max(origin.z, end.z)};

  auto& candidates = impl_->candidates;
  auto& found = impl_->found;
  candidates.clear();
  found.clear();
  CandidateCollector collect;
  collect.out = &candidates;
  // The box encloses the whole sweep: radius 0.5 over 10 units along x from the origin spans
  // (-0.5,-0.5,-0.5) to (10.5,0.5,0.5). Overlapping it only makes a collider a candidate.
  impl_->broadphase.aabbTest(ToBt(lo - reach), ToBt(hi + reach), collect);

  impl_->castSphere.setUnscaledRadius(r);
  const btTransform from(btQuaternion::getIdentity(), ToBt(origin));
  const btTransform to(btQuaternion::getIdentity(), ToBt(end));
  // Facing back along the cast, or up for a cast without direction.
  const Vector3 inward = dir == Vector3::zero() ? Vector3::up() : -dir;
  for (const btCollisionObject* object : candidates) {
    CollisionObject* c = ObjectOf(object);
    if (c->isTrigger() || !InMask(mask, c->layer())) continue;
    // Overlap at the start is settled by the closest point and not by the sweep, which fixes the
    // distance at 0 and takes the normal from that point towards the sphere's centre.
    const ClosestPoint start = c->Closest(origin, r);
    if (start.found && start.distance <= r) {
      // With the centre practically on the closest point there is no direction to divide out, so
      // the fallback normal is used.
      const Vector3 normal = start.distance > 1e-6f ? (origin - start.point) / start.distance : inward;
      found.push_back({c, start.point, normal, 0});
      continue;
    }
    if (length <= 0) continue;
    // A fresh callback per candidate keeps one hit for each collider, where a shared one would
    // keep only the nearest of all.
    btCollisionWorld::ClosestConvexResultCallback sweep(from.getOrigin(), to.getOrigin());
    btCollisionWorld::objectQuerySingle(&impl_->castSphere, from, to, const_cast<btCollisionObject*>(object),
                                        object->getCollisionShape(), object->getWorldTransform(), sweep, 0);
    if (!sweep.hasHit()) continue;
    const Vector3 normal = FromBt(sweep.m_hitNormalWorld).normalized();
    found.push_back({c, FromBt(sweep.m_hitPointWorld), normal == Vector3::zero() ? inward : normal,
                     sweep.m_closestHitFraction * length});
  }

  const auto byDistance = [](const SphereCastHit& a, const SphereCastHit& b) {
    // Ids break ties, so equal distances come out in a repeatable order.
    return a.distance != b.distance ? a.distance < b.distance : a.collider->id() < b.collider->id();
  };
  const std::size_t count = std::min(found.size(), hits.size());
  // Only the part that fits is sorted: with five found and room for two, the nearest two are
  // written and the rest dropped.
  std::partial_sort(found.begin(), found.begin() + static_cast<std::ptrdiff_t>(count), found.end(),
                    byDistance);
  std::copy_n(found.begin(), count, hits.begin());
  return static_cast<int>(count);
}

bool PhysicsWorld::Raycast(Vector3 origin, Vector3 direction, float maxDistance, LayerMask mask,
                           RaycastHit* hit) {
  const Vector3 dir = direction.normalized();
  // The negated comparison turns away a NaN distance along with zero and negative ones.
  if (!Finite(origin) || !Finite(dir) || dir == Vector3::zero() || !(maxDistance > 0)) return false;
  const float length = std::min(maxDistance, kLongestRay);
  const btVector3 from = ToBt(origin);
  const btVector3 to = ToBt(origin + dir * length);
  ClosestRay ray(from, to, mask, origin);
  impl_->broadphase.rayTest(from, to, ray);
  if (!ray.hitObject) return false;
  // Callers that only need to know whether something is in the way pass null. Otherwise the
  // fraction gives point and distance: 0.25 of a 20 unit ray is 5 units out.
  if (hit) {
    *hit = {ObjectOf(ray.hitObject), FromBt(from.lerp(to, ray.hitFraction)),
            FromBt(ray.hitNormal).normalized(), ray.hitFraction * length};
  }
  return true;
}

}  // namespace quarnel::physics
