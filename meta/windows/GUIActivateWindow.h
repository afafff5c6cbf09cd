#pragma once

#include "runtime/core/SceneInterfaces.h"

namespace quarnel {
class Animator;
class SceneObject;
}  // namespace quarnel

// An element shown and hidden through its animator's bool "Deactivate"; the hidden state's behaviour
// switches the object off. Without an animator the object is switched directly.
class GUIActivateWindow : public IActive {
 public:
  static const int DEACTIVATEID;

  // False while the object is off; otherwise not "Deactivate".
  bool Active() const override;
  // Only when the value differs: an inactive object is switched on and shown; an active one in the live
  // hierarchy plays the show or the hide; one under an inactive parent is switched directly.
  void Active(bool value) override;

  quarnel::Animator* animatorWindow = nullptr;

 protected:
  // The object shown and hidden (the badge object for badges).
  virtual quarnel::SceneObject& Target() const;
};
