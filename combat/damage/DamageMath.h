#pragma once

#include <cmath>
#include <limits>

// A float amount as an int, truncated toward zero. Out-of-range amounts saturate and NaN gives 0, so huge
// compounded damage never reaches an undefined conversion.
inline int TruncToInt(float value) {
  if (std::isnan(value)) return 0;
  if (value >= 2147483648.0f) return std::numeric_limits<int>::max();
  if (value <= -2147483648.0f) return std::numeric_limits<int>::min();
  return static_cast<int>(value);
}
