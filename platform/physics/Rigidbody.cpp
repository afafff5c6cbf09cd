/*
 * Links a rigidbody to the body made by its object's collider. No body pointer is stored here, so
 * each query looks it up anew through collider and collision object, and enabling or disabling
 * marks the colliders changed.
 */
#include "platform/physics/Rigidbody.h"

#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Body.h"
#include "platform/physics/Collider.h"
#include "platform/physics/CollisionObject.h"

namespace quarnel::physics {

Body* Rigidbody::body() const {
  const Collider* c = GetComponent<Collider>();
  // A collider attached to another rigidbody counts as none, so this one doesn't move a body that
  // isn't its own.
  const CollisionObject* o = c && c->attachedRigidbody() == this ? c->collisionObject() : nullptr;
  return o ? o->body() : nullptr;
}

void Rigidbody::AddVelocityChange(Vector3 dv) {
  if (Body* b = body()) {
    // isKinematic is a plain field, so its present value is passed on before the velocity change.
    b->SetKinematic(isKinematic);
    b->AddVelocityChange(dv);
  }
}

Vector3 Rigidbody::velocity() const {
  const Body* b = body();
  return b ? b->velocity() : Vector3{};
}

Vector3 Rigidbody::position() const {
  const Body* b = body();
  return b ? b->position() : transform().position();
}

void Rigidbody::OnEnable() {
  TellColliders();
}

void Rigidbody::OnDisable() {
  TellColliders();
}

// Without a list of its own: a pooled object's body comes and goes with it.
void Rigidbody::TellColliders() {
  for (const auto& component : object().components())
    if (auto* c = dynamic_cast<Collider*>(component.get())) c->MarkChanged();
}

}  // namespace quarnel::physics
