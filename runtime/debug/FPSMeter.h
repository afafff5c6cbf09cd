#pragma once

#include "platform/engine/Behaviour.h"

namespace quarnel::ui {
class Label;
}

// Shows the frame rate, refreshed every _hudRefreshRate seconds of real time.
class FPSMeter final : public quarnel::Behaviour {
 public:
  quarnel::ui::Label* _fpsText = nullptr;
  float _hudRefreshRate = 1;

  // Frames since the previous refresh over the real time since it, truncated.
  static int FramesPerSecond(int ticks, double now, double timer, float refreshRate);

 protected:
  void Update() override;

 private:
  double _timer = 0;  // unscaled time of the next refresh
  int _ticks = 0;
};
