/*
 * Wraps a Shape in Bullet's shape and object and manages its place in a PhysicsWorld. Build makes
 * the Bullet side according to the shape type and collider kind; after that, being in the world
 * follows enabled_, and a change of layer or trigger takes the object out and in again. Poses are
 * given for the owning object, and the shape's center is added on the way to Bullet and removed on
 * the way back.
 */
#include "platform/physics/CollisionObject.h"

#include <btBulletDynamicsCommon.h>
#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/Error.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/ClosestPoint.h"
#include "platform/physics/PhysicsWorld.h"

namespace quarnel::physics {
namespace {

std::uint32_t NextId() {
  static std::uint32_t next = 0;
  return ++next;
}

}  // namespace

// The trigger flag is set before Attach, so the world takes the object in with its final state.
CollisionObject::CollisionObject(PhysicsWorld& world, Shape shape, int layer, bool trigger)
    : CollisionObject(world, std::move(shape), layer, ColliderKind::Static, 0) {
  trigger_ = trigger;
  if (trigger_)
    object_->setCollisionFlags(object_->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
  world_->Attach(*this);
}

// Registers without attaching, although enabled_ is already true: characters and bodies are put in
// by Enter once their owner is ready. Build runs first, so a shape that throws is never
// registered.
CollisionObject::CollisionObject(PhysicsWorld& world, Shape shape, int layer, ColliderKind kind, float mass)
    : world_(&world), shape_(std::move(shape)), id_(NextId()), layer_(layer), kind_(kind), trigger_(false) {
  Build(mass);
  world_->Register(*this);
}

CollisionObject::~CollisionObject() {
  // A null world_ means the world went first and there is nothing left to leave.
  if (!world_) return;
  if (enabled_) world_->Detach(*this);
  world_->Unregister(*this);
}

void CollisionObject::Build(float mass) {
  switch (shape_.type) {
    case ShapeType::Box:
      btShape_ = std::make_unique<btBoxShape>(ToBt(shape_.size * 0.5f));
      break;
    case ShapeType::Sphere:
      btShape_ = std::make_unique<btSphereShape>(shape_.radius);
      break;
    case ShapeType::Capsule:
      // Bullet counts only the distance between the cap centers: height 2 with radius 0.5 gives 1.
      // A height below two radii gives 0, a sphere.
      btShape_ =
          std::make_unique<btCapsuleShape>(shape_.radius, std::max(0.0f, shape_.height - 2 * shape_.radius));
      break;
    case ShapeType::Mesh: {
      if (kind_ != ColliderKind::Static)
        throw Error("A mesh collider can only be static", "Use a box, sphere or capsule");
      const auto& v = shape_.vertices;
      const auto& idx = shape_.indices;
      if (idx.empty() || idx.size() % 3 != 0)
        throw Error("Mesh collider needs whole triangles", "Give it a multiple of three indices");
      // Bullet's mesh shape reads its triangles from mesh_ by pointer. The member order keeps that
      // valid, as object_, btShape_ and mesh_ are destroyed in that order.
      mesh_ = std::make_unique<btTriangleMesh>(true, false);
      for (std::size_t i = 0; i < idx.size(); i += 3) {
        for (std::size_t k = 0; k < 3; ++k)
          if (idx[i + k] < 0 || static_cast<std::size_t>(idx[i + k]) >= v.size())
            throw Error("Mesh collider index out of range", "Each index must name one of its vertices");
        mesh_->addTriangle(ToBt(v[idx[i]]), ToBt(v[idx[i + 1]]), ToBt(v[idx[i + 2]]));
      }
      btShape_ = std::make_unique<btBvhTriangleMeshShape>(mesh_.get(), true);
      break;
    }
  }
  if (kind_ == ColliderKind::Body) {
    btVector3 inertia(0, 0, 0);
    // Bullet takes mass 0 as immovable, for which the inertia stays zero.
    if (mass > 0) btShape_->calculateLocalInertia(mass, inertia);
    object_ = std::make_unique<btRigidBody>(mass, nullptr, btShape_.get(), inertia);
  } else {
    object_ = std::make_unique<btCollisionObject>();
    object_->setCollisionShape(btShape_.get());
    if (kind_ == ColliderKind::Character)
      object_->setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT |
                                 btCollisionObject::CF_CHARACTER_OBJECT);
    else
      object_->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
  }
  // Leads from the Bullet object that a query reports back to this one.
  object_->setUserPointer(this);
  SetPose({}, {});
}

// Meant for an object out of the world; the Bullet shape is kept, so nothing is allocated.
void CollisionObject::Renew() {
  id_ = NextId();
  SetPose({}, {});
}

void CollisionObject::SetPose(Vector3 position, Quaternion rotation) {
  const btQuaternion r = ToBt(rotation);
  // With center (0,1,0), position (5,0,0) and a quarter turn about z, the center turns to (-1,0,0)
  // and Bullet's origin is (4,0,0); position() undoes this and gives (5,0,0).
  btTransform t(r, ToBt(position) + quatRotate(r, ToBt(shape_.center)));
  object_->setWorldTransform(t);
  object_->setInterpolationWorldTransform(t);
  // Refreshes the bounds at once, so casts made before the next step find the object at its new
  // place. Outside a world there is no broadphase handle to update.
  if (world_ && object_->getBroadphaseHandle()) world_->bullet().updateSingleAabb(object_.get());
}

Vector3 CollisionObject::position() const {
  const btTransform& t = object_->getWorldTransform();
  return FromBt(t.getOrigin() - quatRotate(t.getRotation(), ToBt(shape_.center)));
}

Quaternion CollisionObject::rotation() const {
  return FromBt(object_->getWorldTransform().getRotation());
}

void CollisionObject::SetEnabled(bool enabled) {
  // Asking for the present state must not attach or detach twice.
  if (enabled == enabled_ || !world_) {
    enabled_ = enabled;
    return;
  }
  enabled_ = enabled;
  if (enabled_) {
    world_->Attach(*this);
  } else {
    world_->Detach(*this);
  }
}

void CollisionObject::Reattach() {
  if (!inWorld()) return;
  world_->Detach(*this);
  world_->Attach(*this);
}

void CollisionObject::Enter() {
  if (inWorld()) world_->Attach(*this);
}

void CollisionObject::SetLayer(int layer) {
  if (layer == layer_) return;
  layer_ = layer;
  Reattach();
}

// Characters and bodies ignore this and are never triggers. Only the one flag bit changes, so the
// static flag survives.
void CollisionObject::SetTrigger(bool trigger) {
  if (trigger == trigger_ || kind_ != ColliderKind::Static) return;
  trigger_ = trigger;
  int flags = object_->getCollisionFlags();
  object_->setCollisionFlags(trigger ? flags | btCollisionObject::CF_NO_CONTACT_RESPONSE
                                     : flags & ~btCollisionObject::CF_NO_CONTACT_RESPONSE);
  Reattach();
}

ClosestPoint CollisionObject::Closest(Vector3 p, float within) const {
  return ClosestPointOn(*btShape_, object_->getWorldTransform(), p, within);
}

bool CollisionObject::Contains(Vector3 p) const {
  // A mesh has no volume to be in. Solid shapes ignore the search distance, so 0 is enough.
  return shape_.type != ShapeType::Mesh && Closest(p, 0).inside;
}

}  // namespace quarnel::physics
