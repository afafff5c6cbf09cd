#include "platform/physics/CharacterController.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Time.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/physics/CharacterMover.h"

namespace quarnel::physics {

CharacterController::CharacterController() = default;
CharacterController::~CharacterController() = default;

Shape CharacterController::MakeShape(Vector3 scale, bool) const {
  return Shape::Capsule(std::fabs(radius) * std::max(scale.x, scale.z), std::fabs(height) * scale.y,
                        Vector3::Scale(center, scale));
}

CollisionObject& CharacterController::Build(PhysicsWorld& world, Shape shape) {
  mover_ =
      std::make_unique<CharacterMover>(world, shape.radius, shape.height, shape.center, object().layer());
  return mover_->collider();
}

void CharacterController::Release() {
  Collider::Release();
  mover_.reset();
}

// The kept mover forgets its motion, as a new one would have none.
void CharacterController::Suspend() {
  mover_->SetEnabled(false);
  Collider::Suspend();
}

Vector3 CharacterController::Move(Vector3 delta) {
  if (!collisionObject()) return {};
  // A transform placed by the game (a teleport) is where the move starts.
  Sync();
  if (!collisionObject()) return {};
  const Vector3 moved = mover_->Move(delta, Time::deltaTime());
  transform().SetPosition(mover_->position());
  MarkPoseSynced();
  return moved;
}

Vector3 CharacterController::velocity() const {
  return collisionObject() ? mover_->velocity() : Vector3{};
}

}  // namespace quarnel::physics
