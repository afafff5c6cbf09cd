#pragma once

#include <cstdint>

namespace quarnel {

// Where real time comes from. The engine reads it once per frame; tests drive a ManualClock.
class Clock {
 public:
  virtual ~Clock() = default;
  // Seconds since an arbitrary start, never decreasing.
  virtual double Now() = 0;
};

class SteadyClock final : public Clock {
 public:
  double Now() override;
};

class ManualClock final : public Clock {
 public:
  double Now() override { return now_; }
  void Advance(double seconds) { now_ += seconds; }

 private:
  double now_ = 0;
};

// Frame time as game code reads it. The frame loop is the only writer.
class Time {
 public:
  static constexpr float kFixedDeltaTime = 0.02f;
  static constexpr float kMaximumDeltaTime = 1.0f / 3.0f;

  // Scaled delta of this frame (0 at time scale 0, capped at kMaximumDeltaTime);
  // inside a fixed step it is the fixed step length, as fixed updates expect.
  static float deltaTime();
  // Real delta of this frame, not scaled and not capped.
  static float unscaledDeltaTime();
  static float fixedDeltaTime() { return kFixedDeltaTime; }
  static float timeScale();
  static void SetTimeScale(float scale);  // negative values become 0
  // Scaled seconds since start (sum of deltaTime), and real seconds since start.
  static double time();
  static double unscaledTime();
  static double realtimeSinceStartup();
  static std::int64_t frameCount();
  static bool inFixedStep();

  // Frame loop interface.
  static void Reset();
  static void BeginFrame(double realDelta, double realNow);
  static void BeginFixedStep();
  static void EndFixedStep();
};

}  // namespace quarnel
