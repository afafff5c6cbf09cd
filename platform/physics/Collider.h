#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Math.h"
#include "platform/engine/Behaviour.h"
#include "platform/physics/Shape.h"

namespace quarnel::physics {

class Body;
class CollisionObject;
class PhysicsWorld;
class Rigidbody;

// A collider on a scene object, in the physics world while it is active and enabled. Its fields, its object's
// layer and its transform are taken up before each physics step; a Rigidbody on the same object makes it a
// body. Switched off, it keeps its physics object: switched on again with the same shape and body, it takes
// that back as if made anew (a fresh id, at rest) without allocating, as pooled objects come and go.
class Collider : public Behaviour {
 public:
  bool isTrigger = false;
  Vector3 center;

  Collider();
  ~Collider() override;

  // Null while out of the world.
  CollisionObject* collisionObject() const { return object_; }
  Rigidbody* attachedRigidbody() const { return rigidbody_; }
  // The collider behind a cast hit.
  static Collider* From(const CollisionObject* object);

  // Takes up changed fields, layer and transform.
  void Sync();
  // Rebuilt at the next sync (a Rigidbody came or went).
  void MarkChanged() { changed_ = true; }
  // After the simulation moved a dynamic body: its pose goes to the transform.
  void WriteBack();

 protected:
  // The shape of the fields at the object's world scale; meshes give their vertices only when asked.
  virtual Shape MakeShape(Vector3 scale, bool full) const = 0;
  // The fields the shape is made from besides the center, as they stand; compared at every sync, so that an
  // unchanged collider builds no shape.
  struct Dimensions {
    Vector3 size;
    float radius = 0, height = 0;
    bool operator==(const Dimensions&) const = default;
  };
  virtual Dimensions dimensions() const = 0;
  // Makes the physics object; the default is a static collider or trigger, or a body under a Rigidbody.
  virtual CollisionObject& Build(PhysicsWorld& world, Shape shape);
  virtual void Release();
  // Out of the world, kept for the next enable.
  virtual void Suspend();
  // Characters stand upright whatever their object's rotation.
  virtual bool upright() const { return false; }

  void OnEnable() override;
  void OnDisable() override;

  // The transform's pose is in the physics world (after the collider moved it itself).
  void MarkPoseSynced();

  Vector3 syncedPosition_;

 private:
  void Rebuild(Vector3 scale);
  // Takes back the object kept while switched off; false when what it is built from changed.
  bool Resume(Vector3 scale, Rigidbody* rigidbody);
  // Builds the physics object anew; false when the fields make none.
  bool MakeObject(Vector3 scale);

  // What every sync reads comes first, near the public fields: most colliders stop after these.
  bool changed_ = false;
  bool broken_ = false;
  bool syncedTrigger_ = false;
  int syncedLayer_ = -1;
  CollisionObject* object_ = nullptr;
  CollisionObject* kept_ = nullptr;  // while switched off
  Rigidbody* rigidbody_ = nullptr;
  // The transform version of the last sync, and the world scale then; a fresh collider syncs in full.
  std::uint64_t syncedVersion_ = UINT64_MAX;
  // The fields of the last sync.
  Vector3 syncedCenter_;
  Dimensions syncedDimensions_;
  Vector3 syncedScale_;
  Quaternion syncedRotation_;
  float bodyMass_ = 0;
  std::unique_ptr<CollisionObject> static_;
  std::unique_ptr<Body> body_;
  Shape shape_;
};

class BoxCollider : public Collider {
 public:
  Vector3 size{1, 1, 1};

 protected:
  Shape MakeShape(Vector3 scale, bool full) const override;
  Dimensions dimensions() const override;
};

class SphereCollider : public Collider {
 public:
  float radius = 0.5f;

 protected:
  Shape MakeShape(Vector3 scale, bool full) const override;
  Dimensions dimensions() const override;
};

// Stands along the object's y axis.
class CapsuleCollider : public Collider {
 public:
  float radius = 0.5f;
  float height = 2.0f;

 protected:
  Shape MakeShape(Vector3 scale, bool full) const override;
  Dimensions dimensions() const override;
};

// Static triangles in the object's frame; changes to them are taken up when the collider is enabled again.
class MeshCollider : public Collider {
 public:
  std::vector<Vector3> vertices;
  std::vector<int> triangles;

 protected:
  Shape MakeShape(Vector3 scale, bool full) const override;
  Dimensions dimensions() const override;
};

}  // namespace quarnel::physics
