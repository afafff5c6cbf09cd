#pragma once

#include "platform/core/Math.h"
#include "platform/physics/CollisionObject.h"

class btRigidBody;

namespace quarnel::physics {

class PhysicsWorld;

// A body moved by the simulation, or placed by the game while kinematic.
class Body {
 public:
  Body(PhysicsWorld& world, Shape shape, float mass = 1, int layer = 0);
  Body(const Body&) = delete;
  Body& operator=(const Body&) = delete;

  CollisionObject& collider() { return collider_; }
  const CollisionObject& collider() const { return collider_; }

  bool isKinematic() const { return kinematic_; }
  void SetKinematic(bool kinematic);
  void SetUseGravity(bool useGravity);
  // At rest, dynamic and under gravity, as made; for a body out of the world.
  void Renew();

  // Changes the velocity by dv whatever the mass; ignored while kinematic.
  void AddVelocityChange(Vector3 dv);
  Vector3 velocity() const;

  Vector3 position() const { return collider_.position(); }
  Quaternion rotation() const { return collider_.rotation(); }
  void SetPose(Vector3 position, Quaternion rotation) { collider_.SetPose(position, rotation); }
  bool enabled() const { return collider_.enabled(); }
  void SetEnabled(bool enabled) { collider_.SetEnabled(enabled); }

 private:
  btRigidBody& bt() const;
  void ApplyMode();

  PhysicsWorld& world_;
  CollisionObject collider_;
  float mass_;
  bool kinematic_ = false;
  bool useGravity_ = true;
};

}  // namespace quarnel::physics
