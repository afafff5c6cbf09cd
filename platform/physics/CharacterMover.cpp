#include "platform/physics/CharacterMover.h"

#include <btBulletDynamicsCommon.h>
#include <algorithm>
#include <cmath>

#include "platform/physics/BulletConvert.h"
#include "platform/physics/Internal.h"
#include "platform/physics/PhysicsWorld.h"

namespace quarnel::physics {
namespace {

// Normals steeper than this count as ground (or ceiling), the rest as walls.
constexpr float kGroundNormalY = 0.7f;
constexpr int kSlideIterations = 3;
// A contact this far above the capsule's lowest point, as a share of its radius, lies on the bottom cap where
// the normal is steeper than kGroundNormalY allows a wall: everything below that height is ground to a sweep.
constexpr float kGroundBand = 0.2f;
static_assert(1 - kGroundBand > kGroundNormalY);

bool Blocks(const CollisionObject& self, const CollisionObject& other, const CollisionMatrix& matrix) {
  return &other != &self && !other.isTrigger() &&
         (other.kind() == ColliderKind::Static || other.kind() == ColliderKind::Character) &&
         matrix.Collides(self.layer(), other.layer());
}

// Closest wall hit of a horizontal sweep: ground under the feet does not stop sideways motion.
struct WallSweep : btCollisionWorld::ClosestConvexResultCallback {
  const CollisionObject* self;
  const CollisionMatrix* matrix;
  float groundTop;  // objects wholly below this height can only touch the bottom cap
  btVector3 normal{0, 0, 0};
  WallSweep(const btVector3& from, const btVector3& to, const CollisionObject* s, const CollisionMatrix* m,
            float ground)
      : ClosestConvexResultCallback(from, to), self(s), matrix(m), groundTop(ground) {}
  // The floor under the feet is left out before the costly sweep against it, whose hits would all be ground.
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return proxy->m_aabbMax.y() > groundTop && Blocks(*self, *ObjectOf(proxy), *matrix);
  }
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
    btVector3 n = WorldNormal(result, normalInWorldSpace);
    if (std::fabs(n.y()) > kGroundNormalY) return m_closestHitFraction;
    n.setY(0);
    if (n.length2() < 1e-12f) return m_closestHitFraction;
    normal = n.normalized();
    return ClosestConvexResultCallback::addSingleResult(result, true);
  }
};

struct GroundRay : btCollisionWorld::ClosestRayResultCallback {
  const CollisionObject* self;
  const CollisionMatrix* matrix;
  GroundRay(const btVector3& from, const btVector3& to, const CollisionObject* s, const CollisionMatrix* m)
      : ClosestRayResultCallback(from, to), self(s), matrix(m) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const CollisionObject& other = *ObjectOf(proxy);
    return other.kind() == ColliderKind::Static && Blocks(*self, other, *matrix);
  }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
    const btVector3 n = normalInWorldSpace ? result.m_hitNormalLocal
                                           : result.m_collisionObject->getWorldTransform().getBasis() *
                                                 result.m_hitNormalLocal;
    if (n.y() < kGroundNormalY) return m_closestHitFraction;
    return ClosestRayResultCallback::addSingleResult(result, normalInWorldSpace);
  }
};

}  // namespace

CharacterMover::CharacterMover(PhysicsWorld& world, float radius, float height, Vector3 center, int layer)
    : world_(world),
      collider_(world, Shape::Capsule(radius, std::max(height, 2 * radius), center), layer,
                ColliderKind::Character, 0) {
  collider_.Enter();
}

void CharacterMover::SetEnabled(bool enabled) {
  collider_.SetEnabled(enabled);
  if (!enabled) velocity_ = {};
}

Vector3 CharacterMover::Move(Vector3 delta, float dt) {
  if (!enabled()) return {};
  const Vector3 start = position();
  Vector3 at = Slide(start, {delta.x, 0, delta.z});
  if (delta.y < 0)
    at.y = Ground(at, -delta.y);
  else
    at.y += delta.y;
  SetPosition(at);
  const Vector3 moved = at - start;
  velocity_ = dt > 0 ? moved / dt : Vector3{};
  return moved;
}

Vector3 CharacterMover::Slide(Vector3 from, Vector3 motion) {
  auto* capsule = static_cast<btConvexShape*>(collider_.object_->getCollisionShape());
  const Shape& shape = collider_.shape();
  const Vector3 center = shape.center;
  // The sweep is level: the capsule's lowest point stays at one height.
  const float groundTop = from.y + center.y - shape.height * 0.5f + kGroundBand * shape.radius;
  Vector3 firstNormal;
  for (int i = 0; i < kSlideIterations && motion.sqrMagnitude() > 1e-12f; ++i) {
    const btTransform a(btQuaternion::getIdentity(), ToBt(from + center));
    const btTransform b(btQuaternion::getIdentity(), ToBt(from + center + motion));
    WallSweep sweep(a.getOrigin(), b.getOrigin(), &collider_, &world_.matrix(), groundTop);
    world_.bullet().convexSweepTest(capsule, a, b, sweep);
    if (!sweep.hasHit()) return from + motion;

    const float length = motion.magnitude();
    const float travel = std::max(0.0f, sweep.m_closestHitFraction * length - kSkin);
    from += motion * (travel / length);
    motion -= motion * (travel / length);
    // Slide along the wall; in a corner, stop rather than push back into the first wall.
    const Vector3 n = FromBt(sweep.normal);
    motion -= n * Vector3::Dot(motion, n);
    if (i == 0)
      firstNormal = n;
    else if (Vector3::Dot(motion, firstNormal) < 0)
      break;
  }
  return from;
}

float CharacterMover::Ground(Vector3 at, float drop) {
  // From the capsule's middle down past the feet by the drop: the ground hit sets the height.
  const float up = collider_.shape().center.y;
  const btVector3 from = ToBt(at + Vector3{0, up, 0});
  const btVector3 to = ToBt(at - Vector3{0, drop, 0});
  GroundRay ray(from, to, &collider_, &world_.matrix());
  world_.bullet().rayTest(from, to, ray);
  return ray.hasHit() ? ray.m_hitPointWorld.y() : at.y - drop;
}

}  // namespace quarnel::physics
