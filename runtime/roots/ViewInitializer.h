#pragma once

#include "platform/engine/Behaviour.h"

class EngineView;

// Binds an object placed in a scene by hand to a new Game entity when it first wakes.
class ViewInitializer final : public quarnel::Behaviour {
 public:
  EngineView* view = nullptr;

 protected:
  void Awake() override;
};
