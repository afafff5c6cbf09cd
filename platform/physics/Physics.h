#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "platform/core/Math.h"
#include "platform/physics/Layers.h"
#include "platform/physics/Queries.h"

namespace quarnel {
class Engine;
}

namespace quarnel::physics {

class Collider;
class PhysicsWorld;

// The engine's physics: one world for every loaded scene, read from "Settings/Physics". Before the
// behaviours' fixed update and again before the simulation, colliders take up their transforms; after the
// simulation, bodies write theirs and trigger events reach the behaviours of each trigger's object.
class Physics {
 public:
  Physics();
  ~Physics();
  Physics(const Physics&) = delete;
  Physics& operator=(const Physics&) = delete;

  // The current engine's physics, made on first use and owned by the engine; needs a running engine.
  static Physics& current();
  // The engine's physics, made on first use and owned by the engine.
  static Physics& Of(Engine& engine);

  PhysicsWorld& world() { return *world_; }

  // As PhysicsWorld::SphereCast; each hit's collider leads back with Collider::From.
  int SphereCast(Vector3 origin, Vector3 direction, float radius, float maxDistance,
                 std::span<SphereCastHit> hits, LayerMask mask = kAllLayers);
  bool Raycast(Vector3 origin, Vector3 direction, float maxDistance, LayerMask mask,
               RaycastHit* hit = nullptr);

  // Brings every collider up to date with its transform now, for queries made between steps.
  void SyncTransforms();

 private:
  friend class Collider;
  void Join(Collider& collider);
  void Leave(Collider& collider);
  // Colliders with a body, the only ones a step moves.
  void JoinBodies(Collider& collider);
  void LeaveBodies(Collider& collider);
  void Simulate();
  void DispatchTriggers();

  std::unique_ptr<PhysicsWorld> world_;
  std::vector<Collider*> colliders_;
  std::vector<Collider*> bodies_;
  struct Pending;
  std::vector<Pending> pending_;
  std::uint64_t frameHook_ = 0, beginHook_ = 0, endHook_ = 0, afterStepsHook_ = 0;
  bool frameSynced_ = false;  // the frame sync ran and no fixed step has begun since
};

// Registers the physics components and settings with the type registry; safe to call again.
void RegisterPhysicsTypes();

}  // namespace quarnel::physics
