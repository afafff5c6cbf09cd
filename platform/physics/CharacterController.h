#pragma once

#include <memory>

#include "platform/physics/Collider.h"

namespace quarnel::physics {

class CharacterMover;

// The capsule the game moves: Move slides it along what blocks it and places the object where it ended.
class CharacterController : public Collider {
 public:
  float radius = 0.5f;  // world units, before the object's scale
  float height = 2.0f;  // total, caps included

  CharacterController();
  ~CharacterController() override;

  // Moves by delta (world units) over this frame's (or fixed step's) scaled delta time, starting from where
  // the transform stands now; returns the motion made. Nothing while disabled.
  Vector3 Move(Vector3 delta);
  // The last move's motion over its delta time; zero while disabled.
  Vector3 velocity() const;

 protected:
  Shape MakeShape(Vector3 scale, bool full) const override;
  Dimensions dimensions() const override { return {{}, radius, height}; }
  CollisionObject& Build(PhysicsWorld& world, Shape shape) override;
  void Release() override;
  void Suspend() override;
  bool upright() const override { return true; }

 private:
  std::unique_ptr<CharacterMover> mover_;
};

}  // namespace quarnel::physics
