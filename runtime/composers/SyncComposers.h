#pragma once

#include "runtime/core/EntityComposer.h"
#include "runtime/core/SceneInterfaces.h"

// Composers whose part moves the object and so becomes the entity's position source.

namespace quarnel {
class Animator;
class Transform;
namespace physics {
class CharacterController;
class Rigidbody;
}  // namespace physics
}  // namespace quarnel

// A character moved by its root motion: hands the controller, animator and speeds to the character
// systems; its position is the controller's.
class CharacterBaseController final : public EntityComposer, public ISyncPos {
 public:
  quarnel::Animator* animator = nullptr;
  quarnel::physics::CharacterController* character = nullptr;
  quarnel::Transform* shoulderPoint = nullptr;
  float speed = 5;       // factor on the root motion's speed
  float rotSpeed = 500;  // turning speed, degrees per second

  void InitComposer(GameEntity* entity) override;
  quarnel::Vector3 Position() const override;
};

// A character controller without root motion; its position is the controller's.
class CharacterComposer final : public EntityComposer, public ISyncPos {
 public:
  quarnel::physics::CharacterController* charController = nullptr;

  void InitComposer(GameEntity* entity) override;
  quarnel::Vector3 Position() const override;
};

// A rigid body; its position is the body's.
class RigidbodyComposer final : public EntityComposer, public ISyncPos {
 public:
  quarnel::physics::Rigidbody* rigid = nullptr;

  void InitComposer(GameEntity* entity) override;
  quarnel::Vector3 Position() const override;
};
