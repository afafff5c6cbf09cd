#pragma once

#include <vector>

namespace quarnel {

// An authored curve: keys in time order with Hermite tangents (slopes in value per unit of time). Before the
// first key it holds the first value and after the last key the last value; an infinite tangent makes a
// step. Registered with the type registry (RegisterTweenTypes) so components can carry one.
struct CurveKey {
  float time = 0;
  float value = 0;
  float inTangent = 0;
  float outTangent = 0;
};

// The curve itself: a value over time from its keys (see CurveKey above).
struct Curve {
  std::vector<CurveKey> keys;

  Curve() = default;
  // Sorts the keys by time.
  explicit Curve(std::vector<CurveKey> keys);
  // A straight line from (0, 0) to (1, 1).
  static Curve Linear();

  // The value at `time`; 0 for a curve without keys.
  float Evaluate(float time) const;
};

// Registers Curve and CurveKey with the type registry (idempotent).
void RegisterTweenTypes();

}  // namespace quarnel
