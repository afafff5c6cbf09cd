#include "platform/camera/CameraNoise.h"

#include <cmath>
#include <cstdint>

namespace quarnel {

namespace {
// A gradient in [-1, 1] for lattice point i of channel seed.
float Gradient(std::int64_t i, unsigned seed) {
  std::uint32_t h = static_cast<std::uint32_t>(i) * 0x9E3779B1u ^ (seed * 0x85EBCA77u);
  h ^= h >> 15;
  h *= 0x2C1B3C6Du;
  h ^= h >> 12;
  h *= 0x297A2D39u;
  h ^= h >> 15;
  return static_cast<float>(h) / 4294967295.0f * 2.0f - 1.0f;
}

float Octaves(float x, unsigned seed) {
  return 0.7f * GradientNoise(x, seed) + 0.3f * GradientNoise(x * 2.3f, seed + 7);
}
}  // namespace

float GradientNoise(float x, unsigned seed) {
  const float floor = std::floor(x);
  const auto i = static_cast<std::int64_t>(floor);
  const float f = x - floor;
  const float a = Gradient(i, seed) * f;
  const float b = Gradient(i + 1, seed) * (f - 1);
  const float s = f * f * f * (f * (f * 6 - 15) + 10);
  // Two gradients of at most 1 over half a cell each: scaled so the result spans [-1, 1].
  return (a + (b - a) * s) * 2.0f;
}

NoiseOffset SampleNoise(const NoiseProfile& profile, float time, float amplitudeGain) {
  const float x = time * profile.frequency;
  NoiseOffset out;
  out.position =
      Vector3{profile.positionAmplitude.x * Octaves(x, 1), profile.positionAmplitude.y * Octaves(x, 2),
              profile.positionAmplitude.z * Octaves(x, 3)} *
      amplitudeGain;
  out.roll = profile.rollAmplitude * Octaves(x, 4) * amplitudeGain;
  return out;
}

}  // namespace quarnel
