#pragma once

// Private to the physics layer: exact closest points on Bullet shapes.
#include <btBulletCollisionCommon.h>

#include "platform/physics/CollisionObject.h"

namespace quarnel::physics {

// Boxes, spheres and capsules are solid (inside gives p itself); meshes are surfaces searched within
// `within`.
ClosestPoint ClosestPointOn(const btCollisionShape& shape, const btTransform& pose, Vector3 p, float within);

}  // namespace quarnel::physics
