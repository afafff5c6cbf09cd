#include "runtime/debug/FPSMeter.h"

#include <string>

#include "platform/core/Time.h"
#include "platform/ui/Label.h"

int FPSMeter::FramesPerSecond(int ticks, double now, double timer, float refreshRate) {
  const double elapsed = now - timer + refreshRate;
  return elapsed > 0 ? static_cast<int>(ticks / elapsed) : 0;
}

void FPSMeter::Update() {
  ++ticks_;
  const double now = quarnel::Time::unscaledTime();
  if (now <= timer_) return;
  const int fps = FramesPerSecond(ticks_, now, timer_, _hudRefreshRate);
  if (_fpsText) _fpsText->SetText(std::to_string(fps));
  ticks_ = 0;
  timer_ = now + _hudRefreshRate;
}
