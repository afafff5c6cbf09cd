#pragma once

#include "platform/engine/Behaviour.h"

class GUICrossmenuWindow;

namespace quarnel::ui {
class Button;
}

// A button that opens a window that is not a menu page (the settings window); the page stays as it is.
class GUIOpenWindowButton final : public quarnel::Behaviour {
 public:
  quarnel::ui::Button* btn = nullptr;
  GUICrossmenuWindow* window = nullptr;

 protected:
  void Start() override;
};
