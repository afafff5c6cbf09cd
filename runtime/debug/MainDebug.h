#pragma once

#include "platform/engine/Behaviour.h"

namespace quarnel::ui {
class CanvasGroup;
}

// A debug overlay that the console's "hud" command shows and hides.
class MainDebug final : public quarnel::Behaviour {
 public:
  quarnel::ui::CanvasGroup* group = nullptr;

  bool Activated() const { return activated_; }
  void Activated(bool value);

 private:
  friend void RegisterDebugTypes();
  bool activated_ = true;
};
