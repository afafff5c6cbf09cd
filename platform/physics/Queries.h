#pragma once

#include "platform/core/Math.h"

namespace quarnel::physics {

class CollisionObject;

// Points and normals in world space, distances in world units.
struct SphereCastHit {
  CollisionObject* collider = nullptr;
  Vector3 point;
  Vector3 normal;
  // Distance along the sweep; 0 for colliders overlapping the start sphere.
  float distance = 0;
};

struct RaycastHit {
  CollisionObject* collider = nullptr;
  Vector3 point;
  Vector3 normal;
  float distance = 0;
};

// A trigger began or stopped overlapping another collider during the last step.
struct TriggerEvent {
  CollisionObject* trigger = nullptr;
  CollisionObject* other = nullptr;
  bool entered = false;
};

}  // namespace quarnel::physics
