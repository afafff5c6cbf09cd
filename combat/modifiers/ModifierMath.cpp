/*
 * Pure vector and angle formulas for steering, fanning out and wobbling bullets.
 */
#include "combat/modifiers/ModifierMath.h"

#include <cmath>

using quarnel::Vector3;

// At distance 5, a target dead ahead scores 25 / 2.5 = 10, one straight behind 25 / 0.5 = 50; zero
// distance scores 0.
float HomingScore(Vector3 bulletForward, Vector3 toTarget) {
  const Vector3 d{toTarget.x, 0, toTarget.z};
  const float length = d.magnitude();
  const Vector3 n = length > 0 ? d * (1 / length) : Vector3{};
  return d.sqrMagnitude() / (Vector3::Dot(bulletForward, n) + 1.5f);
}

// The integer division makes n = 3 give -45, 0, 45, but n = 4 give -90, -45, 0, 45.
float HelperYaw(int i, int n) {
  return static_cast<float>(i - n / 2) * 45.0f;
}

Vector3 Wobble(Vector3 velocity, float age, float wobble, float amplitude) {
  return quarnel::Quaternion::AngleAxis(std::sin(age * amplitude) * wobble, Vector3::up()) * velocity;
}
