/*
 * Moves a value towards a target like a critically damped spring, with the caller holding the
 * velocity between calls. The vector form runs each axis on its own.
 */
#include "platform/camera/SmoothDamp.h"

#include <algorithm>

namespace quarnel {

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed) {
  if (!(deltaTime > 0)) return current;
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float x = omega * deltaTime;
  // Approximates exp(-x) cheaply: x = 1 gives 1 / 2.715 = 0.368.
  const float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  const float maxChange = maxSpeed * smoothTime;
  // Limiting the distance limits the speed; with the default infinite maxSpeed nothing is cut off.
  const float change = std::clamp(current - target, -maxChange, maxChange);
  const float goal = current - change;
  const float t = (velocity + omega * change) * deltaTime;
  velocity = (velocity - omega * t) * e;
  float out = goal + (change + t) * e;
  // Past the original target: land on it and stop.
  if ((target - current > 0) == (out > target)) {
    out = target;
    velocity = 0;
  }
  return out;
}

Vector3 SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime, float deltaTime) {
  return {SmoothDamp(current.x, target.x, velocity.x, smoothTime, deltaTime),
          SmoothDamp(current.y, target.y, velocity.y, smoothTime, deltaTime),
          SmoothDamp(current.z, target.z, velocity.z, smoothTime, deltaTime)};
}

}  // namespace quarnel
