#pragma once

#include <cstdint>
#include <random>

#include "platform/core/Math.h"

namespace quarnel {

// Integer ranges are [a, b) and return a when b <= a; float ranges are [a, b] inclusive.
class Random {
 public:
  explicit Random(std::uint32_t seed = std::random_device{}()) : engine_(seed) {}

  void Seed(std::uint32_t seed) { engine_.seed(seed); }

  int Range(int a, int b);
  float Range(float a, float b);
  // A float in [0, 1].
  float Value() { return Range(0.0f, 1.0f); }
  // A point inside the unit disc, uniform over its area.
  Vector2 InsideUnitCircle();

  // The one generator of the game; tests may seed it.
  static Random& global();

 private:
  std::mt19937 engine_;
};

}  // namespace quarnel
