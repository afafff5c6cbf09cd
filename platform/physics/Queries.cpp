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

struct RayFilter : btCollisionWorld::ClosestRayResultCallback {
  LayerMask mask;
  Vector3 origin;
  RayFilter(const btVector3& from, const btVector3& to, LayerMask m, Vector3 o)
      : ClosestRayResultCallback(from, to), mask(m), origin(o) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const CollisionObject& c = *ObjectOf(proxy);
    return !c.isTrigger() && InMask(mask, c.layer()) && !c.Contains(origin);
  }
};

bool Finite(Vector3 v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

}  // namespace

int PhysicsWorld::SphereCast(Vector3 origin, Vector3 direction, float radius, float maxDistance,
                             std::span<SphereCastHit> hits, LayerMask mask) {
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
  impl_->broadphase.aabbTest(ToBt(lo - reach), ToBt(hi + reach), collect);

  impl_->castSphere.setUnscaledRadius(r);
  const btTransform from(btQuaternion::getIdentity(), ToBt(origin));
  const btTransform to(btQuaternion::getIdentity(), ToBt(end));
  // Facing back along the cast, or up for a cast without direction.
  const Vector3 inward = dir == Vector3::zero() ? Vector3::up() : -dir;
  for (const btCollisionObject* object : candidates) {
    CollisionObject* c = ObjectOf(object);
    if (c->isTrigger() || !InMask(mask, c->layer())) continue;
    const ClosestPoint start = c->Closest(origin, r);
    if (start.found && start.distance <= r) {
      const Vector3 normal = start.distance > 1e-6f ? (origin - start.point) / start.distance : inward;
      found.push_back({c, start.point, normal, 0});
      continue;
    }
    if (length <= 0) continue;
    btCollisionWorld::ClosestConvexResultCallback sweep(from.getOrigin(), to.getOrigin());
    btCollisionWorld::objectQuerySingle(&impl_->castSphere, from, to, const_cast<btCollisionObject*>(object),
                                        object->getCollisionShape(), object->getWorldTransform(), sweep, 0);
    if (!sweep.hasHit()) continue;
    const Vector3 normal = FromBt(sweep.m_hitNormalWorld).normalized();
    found.push_back({c, FromBt(sweep.m_hitPointWorld), normal == Vector3::zero() ? inward : normal,
                     sweep.m_closestHitFraction * length});
  }

  const auto byDistance = [](const SphereCastHit& a, const SphereCastHit& b) {
    return a.distance != b.distance ? a.distance < b.distance : a.collider->id() < b.collider->id();
  };
  const std::size_t count = std::min(found.size(), hits.size());
  std::partial_sort(found.begin(), found.begin() + static_cast<std::ptrdiff_t>(count), found.end(),
                    byDistance);
  std::copy_n(found.begin(), count, hits.begin());
  return static_cast<int>(count);
}

bool PhysicsWorld::Raycast(Vector3 origin, Vector3 direction, float maxDistance, LayerMask mask,
                           RaycastHit* hit) {
  const Vector3 dir = direction.normalized();
  if (!Finite(origin) || !Finite(dir) || dir == Vector3::zero() || !(maxDistance > 0)) return false;
  const float length = std::min(maxDistance, kLongestRay);
  const btVector3 from = ToBt(origin);
  const btVector3 to = ToBt(origin + dir * length);
  RayFilter ray(from, to, mask, origin);
  impl_->world.rayTest(from, to, ray);
  if (!ray.hasHit()) return false;
  if (hit) {
    *hit = {ObjectOf(ray.m_collisionObject), FromBt(ray.m_hitPointWorld),
            FromBt(ray.m_hitNormalWorld).normalized(), ray.m_closestHitFraction * length};
  }
  return true;
}

}  // namespace quarnel::physics
