/*
 * Finds the two keys around a time and blends them with a cubic Hermite polynomial.
 */
#include "platform/tween/Curve.h"

#include <algorithm>
#include <cmath>

namespace quarnel {

Curve::Curve(std::vector<CurveKey> k) : keys(std::move(k)) {
  // Stable, so keys sharing a time keep the order they were given in.
  std::stable_sort(keys.begin(), keys.end(),
                   [](const CurveKey& a, const CurveKey& b) { return a.time < b.time; });
}

Curve Curve::Linear() {
  return Curve({{0, 0, 1, 1}, {1, 1, 1, 1}});
}

float Curve::Evaluate(float time) const {
  if (keys.empty()) return 0;
  if (time <= keys.front().time) return keys.front().value;
  if (time >= keys.back().time) return keys.back().value;
  // A plain scan: curves have few keys, and keys read out of order give a wrong shape, never a fault.
  std::size_t i = 1;
  while (i + 1 < keys.size() && keys[i].time <= time) ++i;
  const CurveKey& a = keys[i - 1];
  const CurveKey& b = keys[i];
  const float span = b.time - a.time;
  // Written as a negation to catch NaN as well as zero, before the division below.
  if (!(span > 0) || std::isinf(a.outTangent) || std::isinf(b.inTangent)) return a.value;
  const float s = std::clamp((time - a.time) / span, 0.0f, 1.0f);
  const float s2 = s * s;
  const float s3 = s2 * s;
  const float h00 = 2 * s3 - 3 * s2 + 1;
  const float h10 = s3 - 2 * s2 + s;
  const float h01 = -2 * s3 + 3 * s2;
  const float h11 = s3 - s2;
  // Tangents are per unit of time, hence the factor span. Keys (0, 0) and (2, 4) with flat
  // tangents give s = 0.5, h01 = 0.5 and value 2 at time 1.
  return h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
}

}  // namespace quarnel
