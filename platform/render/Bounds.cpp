/*
 * Refits an axis-aligned box around a transformed one, without visiting its eight corners.
 */
#include "platform/render/Bounds.h"

#include <cmath>

namespace quarnel::render {

Bounds Bounds::transformed(const Matrix4& m) const {
  Vector3 c = TransformPoint(m, center);
  Vector3 e;
  for (int row = 0; row < 3; ++row) {
    // Absolute values let each axis add its full reach, whatever the rotation's signs.
    float v = std::fabs(m[0][row]) * extents.x + std::fabs(m[1][row]) * extents.y +
              std::fabs(m[2][row]) * extents.z;
    (row == 0 ? e.x : row == 1 ? e.y : e.z) = v;
  }
  return {c, e};
}

}  // namespace quarnel::render
