#pragma once

// Private to the navigation layer: Detour takes points as float[3].
#include <array>

#include "platform/core/Math.h"

namespace quarnel::navigation {

inline std::array<float, 3> ToDt(Vector3 v) {
  return {v.x, v.y, v.z};
}
inline Vector3 FromDt(const float* p) {
  return {p[0], p[1], p[2]};
}

}  // namespace quarnel::navigation
