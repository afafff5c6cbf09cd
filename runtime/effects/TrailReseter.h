#pragma once

#include "platform/engine/Behaviour.h"

namespace quarnel::render {
class TrailRendererComponent;
}

// Erases its trail whenever its object is switched on or off, so a pooled object never shows the trail
// of its previous use.
class TrailReseter final : public quarnel::Behaviour {
 public:
  quarnel::render::TrailRendererComponent* r = nullptr;

 protected:
  void OnEnable() override { Reset(); }
  void OnDisable() override { Reset(); }

 private:
  void Reset();
};
