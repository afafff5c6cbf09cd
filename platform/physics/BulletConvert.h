#pragma once

// Private to the physics layer: conversions between our math and Bullet's.
#include <LinearMath/btQuaternion.h>
#include <LinearMath/btVector3.h>

#include "platform/core/Math.h"

namespace quarnel::physics {

inline btVector3 ToBt(Vector3 v) {
  return {v.x, v.y, v.z};
}
inline btQuaternion ToBt(Quaternion q) {
  return {q.x, q.y, q.z, q.w};
}
inline Vector3 FromBt(const btVector3& v) {
  return {v.x(), v.y(), v.z()};
}
inline Quaternion FromBt(const btQuaternion& q) {
  return {q.x(), q.y(), q.z(), q.w()};
}

}  // namespace quarnel::physics
