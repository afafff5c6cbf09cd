/*
 * Describes the physics types to the global type registry: each gets a string name and a list of
 * named fields bound to member pointers. LayerCollisions is registered ahead of PhysicsSettings,
 * and Collider ahead of the types that name it as their base.
 */
#include "platform/engine/TypeRegistry.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsSettings.h"
#include "platform/physics/Rigidbody.h"

namespace quarnel::physics {

void RegisterPhysicsTypes() {
  auto& types = TypeRegistry::global();
  types.Register<LayerCollisions>("LayerCollisions")
      .Field("layer", &LayerCollisions::layer)
      .Field("collidesWith", &LayerCollisions::collidesWith);
  types.Register<PhysicsSettings>("PhysicsSettings")
      .Field("gravity", &PhysicsSettings::gravity)
      .Field("layers", &PhysicsSettings::layers);
  types.Register<Collider>("Collider")
      .Field("isTrigger", &Collider::isTrigger)
      .Field("center", &Collider::center);
  // Naming the base lets a shape list just the fields it adds; isTrigger and center are given
  // once, on Collider.
  types.Register<BoxCollider>("BoxCollider").Base<Collider>().Field("size", &BoxCollider::size);
  types.Register<SphereCollider>("SphereCollider").Base<Collider>().Field("radius", &SphereCollider::radius);
  types.Register<CapsuleCollider>("CapsuleCollider")
      .Base<Collider>()
      .Field("radius", &CapsuleCollider::radius)
      .Field("height", &CapsuleCollider::height);
  types.Register<MeshCollider>("MeshCollider")
      .Base<Collider>()
      .Field("vertices", &MeshCollider::vertices)
      .Field("triangles", &MeshCollider::triangles);
  types.Register<CharacterController>("CharacterController")
      .Base<Collider>()
      .Field("radius", &CharacterController::radius)
      .Field("height", &CharacterController::height);
  // The three stored settings are the fields here; velocity and position are read from the live
  // body, so there is no data member to bind.
  types.Register<Rigidbody>("Rigidbody")
      .Field("mass", &Rigidbody::mass)
      .Field("isKinematic", &Rigidbody::isKinematic)
      .Field("useGravity", &Rigidbody::useGravity);
}

}  // namespace quarnel::physics
