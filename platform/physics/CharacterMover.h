#pragma once

#include "platform/core/Math.h"
#include "platform/physics/CollisionObject.h"

namespace quarnel::physics {

class PhysicsWorld;

// An upright capsule moved by the game: it slides along static colliders and other enabled characters (as the
// collision matrix allows) and a downward move holds it on the ground. Other characters, casts and triggers
// see it while it is enabled.
class CharacterMover {
 public:
  CharacterMover(PhysicsWorld& world, float radius = 0.5f, float height = 2.0f, Vector3 center = {0, 1, 0},
                 int layer = 0);
  CharacterMover(const CharacterMover&) = delete;
  CharacterMover& operator=(const CharacterMover&) = delete;

  CollisionObject& collider() { return collider_; }
  const CollisionObject& collider() const { return collider_; }

  // Moves by delta over dt seconds; returns the motion made. Does nothing while disabled.
  Vector3 Move(Vector3 delta, float dt);
  // The last move's motion over its dt.
  Vector3 velocity() const { return velocity_; }

  Vector3 position() const { return collider_.position(); }
  // Places the character without a sweep (teleports, leaps).
  void SetPosition(Vector3 position) { collider_.SetPose(position, Quaternion::identity()); }

  bool enabled() const { return collider_.enabled(); }
  void SetEnabled(bool enabled);

  // Gap kept to what the character touches, so the next sweep starts clear of it.
  static constexpr float kSkin = 0.01f;

 private:
  Vector3 Slide(Vector3 from, Vector3 motion);
  float Ground(Vector3 from, float drop);

  PhysicsWorld& world_;
  CollisionObject collider_;
  Vector3 velocity_;
};

}  // namespace quarnel::physics
