#pragma once

#include <limits>

#include "platform/core/Math.h"

namespace quarnel {

// Critically damped smoothing of current towards target over about smoothTime seconds, keeping its rate in
// velocity. It never overshoots the target, and a delta of 0 returns current with velocity unchanged.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed = std::numeric_limits<float>::infinity());
Vector3 SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime, float deltaTime);

}  // namespace quarnel
