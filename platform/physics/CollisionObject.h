#pragma once

#include <cstdint>
#include <memory>

#include "platform/core/Math.h"
#include "platform/physics/Shape.h"

class btCollisionObject;
class btCollisionShape;
class btTriangleMesh;

namespace quarnel::physics {

class PhysicsWorld;
class Body;
class CharacterMover;

enum class ColliderKind : std::uint8_t { Static, Character, Body };

// The point of a collider closest to a query point; distance 0 and inside when the point is in its volume.
struct ClosestPoint {
  Vector3 point;
  float distance = 0;
  bool inside = false;
  bool found = false;
};

// A shape placed in a world. Disabled colliders are out of the world and take part in nothing.
// Owned by its user; the world must outlive it or be destroyed first (then the collider goes inert).
class CollisionObject {
 public:
  CollisionObject(PhysicsWorld& world, Shape shape, int layer = 0, bool trigger = false);
  ~CollisionObject();
  CollisionObject(const CollisionObject&) = delete;
  CollisionObject& operator=(const CollisionObject&) = delete;

  // Stable for the life of the collider, unique within the run; breaks ties in cast order.
  std::uint32_t id() const { return id_; }
  ColliderKind kind() const { return kind_; }
  const Shape& shape() const { return shape_; }

  // The pose of the collider's object; the shape's center is applied on top.
  void SetPose(Vector3 position, Quaternion rotation);
  Vector3 position() const;
  Quaternion rotation() const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  int layer() const { return layer_; }
  void SetLayer(int layer);
  bool isTrigger() const { return trigger_; }
  void SetTrigger(bool trigger);

  // Back to how it was made while out of the world: a fresh id, so that casts order it as a new collider,
  // at the origin.
  void Renew();

  void* userData() const { return userData_; }
  void SetUserData(void* data) { userData_ = data; }
  Body* body() const { return body_; }

  // Closest point of the shape to p, looking no further than `within` (meshes only look that far).
  ClosestPoint Closest(Vector3 p, float within) const;
  bool Contains(Vector3 p) const;

 private:
  friend class PhysicsWorld;
  friend class Body;
  friend class CharacterMover;

  CollisionObject(PhysicsWorld& world, Shape shape, int layer, ColliderKind kind, float mass);
  void Build(float mass);
  void Reattach();
  // Puts a freshly built character or body into its world.
  void Enter();
  bool inWorld() const { return world_ != nullptr && enabled_; }

  PhysicsWorld* world_;
  Shape shape_;
  std::unique_ptr<btTriangleMesh> mesh_;
  std::unique_ptr<btCollisionShape> btShape_;
  std::unique_ptr<btCollisionObject> object_;
  std::uint32_t id_;
  int layer_;
  ColliderKind kind_;
  bool trigger_;
  bool enabled_ = true;
  void* userData_ = nullptr;
  Body* body_ = nullptr;
};

}  // namespace quarnel::physics
