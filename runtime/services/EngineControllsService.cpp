/*
 * Rotates a stick vector by the camera's yaw, or by nothing without a camera.
 */
#include "runtime/services/EngineControllsService.h"

#include <cmath>

#include "platform/engine/Transform.h"

using quarnel::Vector2;

Vector2 EngineControllsService::Turn(Vector2 axis, float yawDegrees) {
  // At yaw 90 the angle is -90 degrees, so (0, 1) becomes (1, 0).
  const float angle = -yawDegrees * quarnel::kDeg2Rad;
  const float c = std::cos(angle);
  const float s = std::sin(angle);
  return {axis.x * c - axis.y * s, axis.x * s + axis.y * c};
}

Vector2 EngineControllsService::GetControlls(Vector2 axis) {
  return Turn(axis, _camera ? _camera->yaw() : 0.0f);
}
