#include "platform/core/Random.h"

namespace quarnel {

int Random::Range(int a, int b) {
  if (b <= a) return a;
  return std::uniform_int_distribution<int>(a, b - 1)(engine_);
}

float Random::Range(float a, float b) {
  if (b <= a) return a;
  // uniform_real_distribution is half-open; scale a full 32-bit draw so both ends are reachable.
  const double unit = static_cast<double>(engine_()) / static_cast<double>(std::mt19937::max());
  return static_cast<float>(a + (static_cast<double>(b) - a) * unit);
}

Vector2 Random::InsideUnitCircle() {
  for (;;) {
    const Vector2 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
    if (p.sqrMagnitude() <= 1.0f) return p;
  }
}

Random& Random::global() {
  static Random instance;
  return instance;
}

}  // namespace quarnel
