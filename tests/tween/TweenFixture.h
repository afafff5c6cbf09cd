#pragma once

#include <gtest/gtest.h>

#include "platform/tween/Tweens.h"

namespace quarnel::testing {

// Drives the global tween manager by hand, in frames of a fixed length.
class TweenTest : public ::testing::Test {
 protected:
  void SetUp() override { TweenManager::global().KillAll(); }
  void TearDown() override { TweenManager::global().KillAll(); }

  void Step(float gameDelta, float realDelta) { TweenManager::global().Update(gameDelta, realDelta); }
  // Frames of 0.01 s on both clocks.
  void Run(float seconds) {
    const int frames = static_cast<int>(seconds * 100 + 0.5f);
    for (int i = 0; i < frames; ++i) Step(0.01f, 0.01f);
  }
  // A float target the tweens can read and write.
  std::function<float()> Get(float& v) {
    return [&v] { return v; };
  }
  std::function<void(float)> Set(float& v) {
    return [&v](float x) { v = x; };
  }
  // A linear tween of v, easy to check at any time.
  TweenHandle Linear(float& v, float end, float duration) {
    auto tween = tweens::Float(Get(v), Set(v), end, duration);
    tween->SetEase(Ease::Linear);
    return tween;
  }
};

}  // namespace quarnel::testing
