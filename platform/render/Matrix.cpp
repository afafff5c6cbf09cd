#include "platform/render/Matrix.h"

#include <glm/vec4.hpp>

namespace quarnel::render {

Matrix4 TRS(Vector3 p, Quaternion q, Vector3 s) {
  // Columns are the rotated basis axes; taken from the core quaternion so both agree.
  Vector3 x = q * Vector3{s.x, 0, 0};
  Vector3 y = q * Vector3{0, s.y, 0};
  Vector3 z = q * Vector3{0, 0, s.z};
  return Matrix4{x.x, x.y, x.z, 0, y.x, y.y, y.z, 0, z.x, z.y, z.z, 0, p.x, p.y, p.z, 1};
}

Vector3 TransformPoint(const Matrix4& m, Vector3 p) {
  glm::vec4 r = m * glm::vec4(p.x, p.y, p.z, 1.0f);
  return {r.x, r.y, r.z};
}

Vector3 TransformDirection(const Matrix4& m, Vector3 d) {
  glm::vec4 r = m * glm::vec4(d.x, d.y, d.z, 0.0f);
  return {r.x, r.y, r.z};
}

}  // namespace quarnel::render
