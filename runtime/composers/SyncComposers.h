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

class CharacterBaseController final : public EntityComposer, public ISyncPos {
 public:
  quarnel::Animator* animator = nullptr;
  quarnel::physics::CharacterController* character = nullptr;
  quarnel::Transform* shoulderPoint = nullptr;
  float speed = 5;
  float rotSpeed = 500;

  void InitComposer(GameEntity* entity) override;
  quarnel::Vector3 Position() const override;
};

class CharacterComposer final : public EntityComposer, public ISyncPos {
 public:
  quarnel::physics::CharacterController* charController = nullptr;

  void InitComposer(GameEntity* entity) override;
  quarnel::Vector3 Position() const override;
};

class RigidbodyComposer final : public EntityComposer, public ISyncPos {
 public:
  quarnel::physics::Rigidbody* rigid = nullptr;

  void InitComposer(GameEntity* entity) override;
  quarnel::Vector3 Position() const override;
};
