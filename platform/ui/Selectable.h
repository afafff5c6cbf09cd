#pragma once

#include "platform/engine/Behaviour.h"

namespace quarnel::ui {

// A control the player can use: only while it is interactable, active and enabled, and no canvas group
// above it says otherwise.
class Selectable : public Behaviour {
 public:
  bool interactable() const { return interactable_; }
  void SetInteractable(bool on) { interactable_ = on; }
  bool IsInteractable() const;

 protected:
  friend void RegisterUiTypes();

  bool interactable_ = true;
};

}  // namespace quarnel::ui
