#pragma once

#include "platform/core/Math.h"
#include "platform/engine/Behaviour.h"

namespace quarnel::physics {

class Body;
class Collider;

// Makes the collider of its object a body moved by the simulation (or, while kinematic, by its transform).
// The simulated pose is written to the transform after each physics step.
class Rigidbody : public Behaviour {
 public:
  float mass = 1;  // relative to other bodies, for how they push each other
  bool isKinematic = false;
  bool useGravity = true;

  // Changes the velocity by dv whatever the mass; ignored while kinematic or without a collider.
  void AddVelocityChange(Vector3 dv);
  Vector3 velocity() const;
  Vector3 position() const;

  // The body its collider made; null while there is none.
  Body* body() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void TellColliders();
};

}  // namespace quarnel::physics
