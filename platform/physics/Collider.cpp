/*
 * Keeps a physics object in step with a component's fields, layer and transform. Sync compares
 * them with what it last took up and calls Rebuild when the object is missing or no longer fits;
 * Rebuild first tries Resume on the object kept since the last disable, then MakeObject. WriteBack
 * carries a simulated pose the other way. At most one of object_ (live) and kept_ (switched off)
 * is set, and neither owns what it points to; in this base class static_ or body_ does.
 */
#include "platform/physics/Collider.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/core/Error.h"
#include "platform/core/Log.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Body.h"
#include "platform/physics/CollisionObject.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace quarnel::physics {
namespace {

Vector3 Abs(Vector3 v) {
  return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)};
}

// Mesh vertices and indices are not compared, as MakeObject drops them from the stored shape;
// Resume therefore turns meshes away by type.
bool SameShape(const Shape& a, const Shape& b) {
  return a.type == b.type && a.center == b.center && a.size == b.size && a.radius == b.radius &&
         a.height == b.height;
}

}  // namespace

Collider::Collider() = default;
Collider::~Collider() = default;

Collider* Collider::From(const CollisionObject* object) {
  return object ? static_cast<Collider*>(object->userData()) : nullptr;
}

void Collider::OnEnable() {
  // What changed while it was off (a Rigidbody that came or went) is weighed against the kept object.
  changed_ = false;
  broken_ = false;
  Physics::current().Join(*this);
  Sync();
}

void Collider::OnDisable() {
  Physics::current().Leave(*this);
  if (object_) Suspend();
}

// Needs a live object_. The owner, static_ or body_, stays in place, so kept_ remains valid until
// Resume or Release.
void Collider::Suspend() {
  if (body_) Physics::current().LeaveBodies(*this);
  object_->SetEnabled(false);
  kept_ = std::exchange(object_, nullptr);
}

CollisionObject& Collider::Build(PhysicsWorld& world, Shape shape) {
  if (rigidbody_) {
    // Remembered so that Sync and Resume notice a later change of mass, which calls for a new
    // body.
    bodyMass_ = rigidbody_->mass;
    body_ = std::make_unique<Body>(world, std::move(shape), rigidbody_->mass, object().layer());
    Physics::current().JoinBodies(*this);
    return body_->collider();
  }
  static_ = std::make_unique<CollisionObject>(world, std::move(shape), object().layer(), isTrigger);
  return *static_;
}

void Collider::Release() {
  // Both pointers may point into static_ or body_, so they are cleared before their owners go.
  object_ = kept_ = nullptr;
  static_.reset();
  if (body_) Physics::current().LeaveBodies(*this);
  body_.reset();
}

// On false, kept_ is left for MakeObject to release. A live collider has no kept_, so a changed
// shape always leads to a new object.
bool Collider::Resume(Vector3 scale, Rigidbody* rigidbody) {
  // Mesh triangles are taken up at every enable.
  if (!kept_ || changed_ || shape_.type == ShapeType::Mesh || (rigidbody != nullptr) != (body_ != nullptr) ||
      (rigidbody && rigidbody->mass != bodyMass_) || !SameShape(MakeShape(scale, false), shape_))
    return false;
  CollisionObject& kept = *std::exchange(kept_, nullptr);
  // Renewing and setting the layer and trigger come before enabling, so the object enters the
  // world once, with its final values.
  kept.Renew();
  kept.SetLayer(object().layer());
  kept.SetTrigger(isTrigger);
  if (body_) body_->Renew();
  kept.SetEnabled(true);
  if (body_) Physics::current().JoinBodies(*this);
  object_ = &kept;
  return true;
}

void Collider::Rebuild(Vector3 scale) {
  Rigidbody* rb = GetComponent<Rigidbody>();
  Rigidbody* rigidbody = rb && rb->isActiveAndEnabled() && !upright() ? rb : nullptr;
  const bool resumed = Resume(scale, rigidbody);
  // Set before MakeObject, since Build reads it to choose between a body and a static object.
  rigidbody_ = rigidbody;
  if (!resumed && !MakeObject(scale)) return;
  // A new or renewed object stands at the origin, and Sync places it only if the transform moved,
  // so the pose has to be set here.
  syncedPosition_ = transform().position();
  syncedRotation_ = upright() ? Quaternion::identity() : transform().rotation();
  object_->SetPose(syncedPosition_, syncedRotation_);
}

bool Collider::MakeObject(Vector3 scale) {
  Release();
  changed_ = false;
  shape_ = MakeShape(scale, true);
  try {
    object_ = &Build(Physics::current().world(), shape_);
  } catch (const Error& e) {
    // A broken collider stays out of the world until it is enabled again.
    Log::Error(object().name() + ": " + e.message());
    // Sync returns at once while this is set, so the same error is not logged again at every step.
    broken_ = true;
    return false;
  }
  object_->SetUserData(this);
  // The physics object was given its own copy; type, center and sizes stay here for SameShape.
  shape_.vertices.clear();
  shape_.indices.clear();
  return true;
}

// Colliders under a Rigidbody never take the early return, because its mass and switches have no
// synced copies in that compare.
void Collider::Sync() {
  if (broken_) return;
  const Transform& t = transform();
  const bool moved = t.version() != syncedVersion_;
  const Dimensions dims = dimensions();
  // Thousands of level pieces never change: for them a sync is this compare and nothing more.
  if (!moved && !changed_ && object_ && !rigidbody_ && center == syncedCenter_ && dims == syncedDimensions_ &&
      isTrigger == syncedTrigger_ && object().layer() == syncedLayer_)
    return;
  bool reshaped = !(center == syncedCenter_ && dims == syncedDimensions_);
  if (moved) {
    // An unchanged transform skips the walk up its ancestors.
    const Vector3 scale = Abs(t.lossyScale());
    reshaped = reshaped || !(scale == syncedScale_);
    syncedScale_ = scale;
  }
  syncedCenter_ = center;
  syncedDimensions_ = dims;
  // A new scale need not mean a new shape: a centered sphere going from scale (1,2,1) to (2,2,1)
  // keeps its radius, as only the largest axis counts, and so keeps its object.
  if (changed_ || !object_ || (reshaped && !SameShape(MakeShape(syncedScale_, false), shape_)) ||
      (rigidbody_ && rigidbody_->mass != bodyMass_)) {
    Rebuild(syncedScale_);
    if (!object_) return;
  }
  syncedLayer_ = object().layer();
  syncedTrigger_ = isTrigger;
  object_->SetLayer(syncedLayer_);
  if (!body_) object_->SetTrigger(isTrigger);
  if (body_) {
    body_->SetKinematic(rigidbody_->isKinematic);
    body_->SetUseGravity(rigidbody_->useGravity);
  }
  if (!moved) return;
  const Vector3 p = t.position();
  const Quaternion r = upright() ? Quaternion::identity() : t.rotation();
  // The version also changes when only the scale did, or Rebuild may have set this pose already.
  if (p != syncedPosition_ || r != syncedRotation_) {
    object_->SetPose(p, r);
    syncedPosition_ = p;
    syncedRotation_ = r;
  }
  syncedVersion_ = t.version();
}

// Without this the next Sync would take the collider's own move for one made by the game. The
// rotation is left to the caller.
void Collider::MarkPoseSynced() {
  syncedPosition_ = transform().position();
  syncedVersion_ = transform().version();
}

void Collider::WriteBack() {
  // A kinematic body follows its transform, so nothing is written back for it.
  if (!body_ || body_->isKinematic() || !object_) return;
  Transform& t = transform();
  t.SetPositionAndRotation(body_->position(), body_->rotation());
  // Read back from the transform, not the body, so that the next Sync compares equal values even
  // if the transform rounds them.
  syncedRotation_ = t.rotation();
  MarkPoseSynced();
}

Shape BoxCollider::MakeShape(Vector3 scale, bool) const {
  return Shape::Box(Abs(Vector3::Scale(size, scale)), Vector3::Scale(center, scale));
}

Collider::Dimensions BoxCollider::dimensions() const {
  return {size};
}

Shape SphereCollider::MakeShape(Vector3 scale, bool) const {
  return Shape::Sphere(std::fabs(radius) * std::max({scale.x, scale.y, scale.z}),
                       Vector3::Scale(center, scale));
}

Collider::Dimensions SphereCollider::dimensions() const {
  return {{}, radius};
}

// Width follows the larger of x and z, height only y: radius 0.5 and height 2 at scale (2,1,1)
// give radius 1 and height 2, which is a sphere.
Shape CapsuleCollider::MakeShape(Vector3 scale, bool) const {
  return Shape::Capsule(std::fabs(radius) * std::max(scale.x, scale.z), std::fabs(height) * scale.y,
                        Vector3::Scale(center, scale));
}

Collider::Dimensions CapsuleCollider::dimensions() const {
  return {{}, radius, height};
}

// Vertices and triangles are taken up only when the collider is enabled again.
Collider::Dimensions MeshCollider::dimensions() const {
  return {};
}

Shape MeshCollider::MakeShape(Vector3 scale, bool full) const {
  Shape s;
  s.type = ShapeType::Mesh;
  s.size = scale;  // a change of scale rebuilds it
  // Comparisons in Sync and Resume ask without full and are spared the copy of every vertex.
  if (full) {
    s.vertices.reserve(vertices.size());
    for (Vector3 v : vertices) s.vertices.push_back(Vector3::Scale(v, scale));
    s.indices = triangles;
  }
  return s;
}

}  // namespace quarnel::physics
