#pragma once

#include <vector>

#include "platform/engine/Behaviour.h"

namespace quarnel::ui {
class Button;
}

// A pop-up without an entity: shown by activating its object, hidden by Close.
class GUIModalWindow : public quarnel::Behaviour {
 public:
  // Runs once at Start, after the close buttons are hooked.
  virtual void Init() {}
  // Switches the object off.
  virtual void Close();

  // Each calls Close.
  std::vector<quarnel::ui::Button*> closeButtons;

 protected:
  void Start() override;
};
