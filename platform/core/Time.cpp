/*
 * Keeps the time values in one process-wide state that the getters read. BeginFrame() works them
 * out once per frame from the real delta it is given. A fixed step then swaps deltaTime for the
 * fixed length, and EndFixedStep() restores the frame's own value from frameDelta, so fixed steps
 * belong after BeginFrame().
 */
#include "platform/core/Time.h"

#include <algorithm>
#include <chrono>

namespace quarnel {
namespace {

struct TimeState {
  float deltaTime = 0;
  float unscaledDeltaTime = 0;
  float timeScale = 1;
  double time = 0;
  double unscaledTime = 0;
  double realtime = 0;
  std::int64_t frameCount = 0;
  bool inFixedStep = false;
  float frameDelta = 0;  // deltaTime outside fixed steps
};

TimeState& state() {
  static TimeState s;
  return s;
}

}  // namespace

double SteadyClock::Now() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

float Time::deltaTime() {
  return state().deltaTime;
}
float Time::unscaledDeltaTime() {
  return state().unscaledDeltaTime;
}
float Time::timeScale() {
  return state().timeScale;
}
void Time::SetTimeScale(float scale) {
  // Takes effect at the next BeginFrame(); the current deltaTime keeps the old scale.
  state().timeScale = std::max(0.0f, scale);
}
double Time::time() {
  return state().time;
}
double Time::unscaledTime() {
  return state().unscaledTime;
}
double Time::realtimeSinceStartup() {
  return state().realtime;
}
std::int64_t Time::frameCount() {
  return state().frameCount;
}
bool Time::inFixedStep() {
  return state().inFixedStep;
}

void Time::Reset() {
  state() = TimeState{};
}

void Time::BeginFrame(double realDelta, double realNow) {
  TimeState& s = state();
  realDelta = std::max(0.0, realDelta);
  s.unscaledDeltaTime = static_cast<float>(realDelta);
  // At scale 1, a real delta of 0.5 gives a deltaTime of 1/3 and moves time by the same 1/3, while
  // unscaledTime moves by the full 0.5.
  s.frameDelta = std::min(static_cast<float>(realDelta * s.timeScale), kMaximumDeltaTime);
  s.deltaTime = s.frameDelta;
  s.time += s.frameDelta;
  s.unscaledTime += realDelta;
  s.realtime = realNow;
  ++s.frameCount;
}

void Time::BeginFixedStep() {
  TimeState& s = state();
  s.inFixedStep = true;
  s.deltaTime = kFixedDeltaTime;
}

void Time::EndFixedStep() {
  TimeState& s = state();
  s.inFixedStep = false;
  s.deltaTime = s.frameDelta;
}

}  // namespace quarnel
