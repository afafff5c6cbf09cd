#pragma once

// Private to the physics layer: from Bullet's objects back to ours.
#include <btBulletCollisionCommon.h>

#include "platform/physics/CollisionObject.h"

namespace quarnel::physics {

inline CollisionObject* ObjectOf(const btCollisionObject* object) {
  return static_cast<CollisionObject*>(object->getUserPointer());
}

inline CollisionObject* ObjectOf(const btBroadphaseProxy* proxy) {
  return ObjectOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
}

// The hit normal of a convex sweep in world space.
inline btVector3 WorldNormal(const btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) {
  return normalInWorldSpace
             ? result.m_hitNormalLocal
             : result.m_hitCollisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
}

}  // namespace quarnel::physics
