#pragma once

#include "platform/core/Math.h"

namespace quarnel {

// A smooth, Perlin-like shake: a position offset in the camera's own axes and a roll about its view axis,
// each channel a sum of two gradient-noise octaves in [-1, 1] scaled by its amplitude and by the gain. The
// roll leaves the camera's heading (yaw) and pitch as they were, so input that reads the heading never
// wobbles with the shake.
struct NoiseProfile {
  Vector3 positionAmplitude{0.3f, 0.3f, 0};
  float rollAmplitude = 1.5f;  // degrees
  float frequency = 2.5f;      // noise cycles per second at frequency gain 1
};

// One sample of the shake, added to the camera's pose.
struct NoiseOffset {
  Vector3 position;  // camera-local
  float roll = 0;    // degrees about the camera's forward axis
};

// Gradient noise of one variable, 0 at whole numbers, within [-1, 1]; seed picks an independent channel.
float GradientNoise(float x, unsigned seed);

// The shake at `time` seconds; amplitudeGain scales both amplitudes (0 is still).
NoiseOffset SampleNoise(const NoiseProfile& profile, float time, float amplitudeGain);

}  // namespace quarnel
