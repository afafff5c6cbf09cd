/*
 * Counts frames and, once the refresh time has passed, shows their rate and starts a new count.
 */
#include "runtime/debug/FPSMeter.h"

#include <string>

#include "platform/core/Time.h"
#include "platform/ui/Label.h"

int FPSMeter::FramesPerSecond(int ticks, double now, double timer, float refreshRate) {
  // timer is the planned refresh, so timer minus refreshRate is the previous one. With timer 10,
  // rate 1 and now 10.02, elapsed is 1.02, and 60 ticks give 58.
  const double elapsed = now - timer + refreshRate;
  return elapsed > 0 ? static_cast<int>(ticks / elapsed) : 0;
}

void FPSMeter::Update() {
  ++_ticks;
  const double now = quarnel::Time::unscaledTime();
  if (now <= _timer) return;
  const int fps = FramesPerSecond(_ticks, now, _timer, _hudRefreshRate);
  if (_fpsText) _fpsText->SetText(std::to_string(fps));
  _ticks = 0;
  _timer = now + _hudRefreshRate;
}
