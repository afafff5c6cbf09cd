#pragma once

#include <memory>
#include <span>

#include "platform/core/Math.h"
#include "platform/physics/Layers.h"
#include "platform/physics/Queries.h"

class btDiscreteDynamicsWorld;

namespace quarnel::physics {

class CollisionObject;

// One scene's physics: static colliders, triggers, characters and rigid bodies in one Bullet world. Lengths
// in world units, times in seconds. It does not own the colliders placed in it.
class PhysicsWorld {
 public:
  explicit PhysicsWorld(const CollisionMatrix& matrix = {});
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  const CollisionMatrix& matrix() const { return matrix_; }
  void SetMatrix(const CollisionMatrix& matrix);
  void SetGravity(Vector3 gravity);

  // Advances bodies by dt (none at 0 or below), then works out which triggers were entered and left.
  void Step(float dt);
  // Trigger enter and exit events of the last step, ordered by trigger id, then other id; valid until the
  // next Step.
  std::span<const TriggerEvent> triggerEvents() const;

  // Colliders touched by a sphere of `radius` swept from origin along direction for maxDistance,
  // colliders overlapping the start sphere included (distance 0), triggers ignored. Sorted by distance, then
  // collider id; at most hits.size() are written. Returns the number written. Allocates nothing once warm.
  // direction need not be unit length; a zero one casts the start sphere only. Non-finite input hits nothing.
  // A hit's collider pointer holds while that collider exists.
  int SphereCast(Vector3 origin, Vector3 direction, float radius, float maxDistance,
                 std::span<SphereCastHit> hits, LayerMask mask = kAllLayers);
  // The closest collider hit by the ray, ignoring triggers and colliders that contain the origin.
  // A zero direction or non-positive distance hits nothing; an infinite distance is allowed.
  bool Raycast(Vector3 origin, Vector3 direction, float maxDistance, LayerMask mask,
               RaycastHit* hit = nullptr);

  // The Bullet world, for the physics layer's own code.
  btDiscreteDynamicsWorld& bullet();

 private:
  friend class CollisionObject;
  struct Impl;

  void Register(CollisionObject& collider);
  void Unregister(CollisionObject& collider);
  void Attach(CollisionObject& collider);
  void Detach(CollisionObject& collider);
  void UpdateTriggers();

  CollisionMatrix matrix_;
  std::unique_ptr<Impl> impl_;
};

}  // namespace quarnel::physics
