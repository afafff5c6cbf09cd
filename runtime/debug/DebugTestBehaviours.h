#pragma once

#include "platform/engine/Behaviour.h"

namespace quarnel::ui {
class Button;
}

// Developer test behaviours placed by hand in test scenes.

// Its button pauses and resumes the play scene's game time (TimeDelta 0 / 1).
class Check final : public quarnel::Behaviour {
 public:
  quarnel::ui::Button* ntm = nullptr;
  void UpdateO();

 protected:
  void Start() override;
};

// Logs its object's position every frame.
class Test final : public quarnel::Behaviour {
 protected:
  void Update() override;
};
