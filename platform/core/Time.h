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

// The machine's monotonic clock; what the game runs on.
class SteadyClock final : public Clock {
 public:
  double Now() override;
};

// Time that moves only when told to (Advance, in seconds).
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
  // 1 is normal speed, 0 pauses scaled time (deltaTime, time, WaitSeconds).
  static float timeScale();
  static void SetTimeScale(float scale);  // negative values become 0
  // Scaled seconds since start (sum of deltaTime), and real seconds since start.
  static double time();
  static double unscaledTime();
  static double realtimeSinceStartup();
  // Frames begun since Reset; the first frame is 1.
  static std::int64_t frameCount();
  // True between BeginFixedStep and EndFixedStep.
  static bool inFixedStep();

  // Frame loop interface: the engine's frame loop (or a test standing in for it) calls these.
  static void Reset();
  static void BeginFrame(double realDelta, double realNow);
  static void BeginFixedStep();
  static void EndFixedStep();
};

}  // namespace quarnel
