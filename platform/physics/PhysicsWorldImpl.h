/*
 * Holds the Bullet objects and reusable buffers behind one PhysicsWorld, with the helper types of
 * its trigger pass. A pair has to get through PairFilter to be cached at all, TouchCallback then
 * confirms real contact, and TriggerPair gives the confirmed pairs an order in which two steps can
 * be compared.
 */
#pragma once

// Private to the physics layer: the Bullet objects behind one world.
#include <btBulletDynamicsCommon.h>
#include <vector>

#include "platform/physics/Body.h"
#include "platform/physics/CollisionObject.h"
#include "platform/physics/Internal.h"
#include "platform/physics/PhysicsWorld.h"

namespace quarnel::physics {

namespace detail {

inline bool IsDynamicBody(const CollisionObject& c) {
  return c.body() != nullptr && !c.body()->isKinematic();
}

// Broadphase pairs are kept only where something reads them: triggers with moving colliders, and dynamic
// bodies with what they bounce on. Characters and casts use sweeps, so static pairs would only cost.
struct PairFilter : btOverlapFilterCallback {
  // Must be set before the first collider is attached, since the filter follows it without a
  // check.
  const CollisionMatrix* matrix = nullptr;

  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    const CollisionObject& a = *ObjectOf(p0);
    const CollisionObject& b = *ObjectOf(p1);
    if (!matrix->Collides(a.layer(), b.layer())) return false;
    if (a.isTrigger() || b.isTrigger()) {
      const CollisionObject& other = a.isTrigger() ? b : a;
      // Two triggers do not pair up, and a static collider cannot set a trigger off, because
      // events come only from cached pairs.
      return a.isTrigger() != b.isTrigger() && other.kind() != ColliderKind::Static;
    }
    return IsDynamicBody(a) || IsDynamicBody(b);
  }
};

struct TouchCallback : btCollisionWorld::ContactResultCallback {
  bool touching = false;
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper*, int, int,
                           const btCollisionObjectWrapper*, int, int) override {
    // Bullet may also report points that are still slightly apart, with a positive distance; those
    // do not count as touching.
    if (cp.getDistance() <= 0) touching = true;
    return 0;
  }
};

struct TriggerPair {
  std::uint32_t triggerId, otherId;
  CollisionObject* trigger;
  CollisionObject* other;
  // Ordering by ids and not by addresses keeps the event order independent of memory layout.
  bool operator<(const TriggerPair& o) const {
    return triggerId != o.triggerId ? triggerId < o.triggerId : otherId < o.otherId;
  }
};

inline constexpr std::size_t kWarmCapacity = 256;

}  // namespace detail

struct PhysicsWorld::Impl {
  using PairFilter = detail::PairFilter;
  using TriggerPair = detail::TriggerPair;
  // The world holds pointers to the four members before it, so they must be declared first: they
  // are then built before it and destroyed after it.
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
  PairFilter filter;
  // SphereCast resizes this one shape and refills the shared buffers, so two casts on the same
  // world must not overlap.
  btSphereShape castSphere{1};
  std::vector<CollisionObject*> colliders;
  std::vector<const btCollisionObject*> candidates;
  std::vector<SphereCastHit> found;
  std::vector<TriggerPair> touching, previous;
  std::vector<TriggerEvent> events;

  Impl() {
    candidates.reserve(detail::kWarmCapacity);
    found.reserve(detail::kWarmCapacity);
    touching.reserve(detail::kWarmCapacity);
    previous.reserve(detail::kWarmCapacity);
    events.reserve(detail::kWarmCapacity);
  }
};

}  // namespace quarnel::physics
