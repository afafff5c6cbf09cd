#pragma once

#include <glm/mat4x4.hpp>

#include "platform/core/Math.h"

namespace quarnel::render {

// Column-major, left-handed (y up, +z forward), as GL consumes it.
using Matrix4 = glm::mat4;

Matrix4 TRS(Vector3 position, Quaternion rotation, Vector3 scale);
Vector3 TransformPoint(const Matrix4& m, Vector3 p);
Vector3 TransformDirection(const Matrix4& m, Vector3 d);

}  // namespace quarnel::render
