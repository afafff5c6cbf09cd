#pragma once

#include "platform/engine/Component.h"

namespace quarnel::ui {

// Applies to its object's subtree: alpha multiplies the drawing; interactable false turns every
// control below it off; blocksRaycasts false lets the pointer pass through its elements.
class CanvasGroup final : public Component {
 public:
  float alpha() const { return alpha_; }  // 0..1
  void SetAlpha(float alpha) { alpha_ = alpha; }
  bool interactable() const { return interactable_; }
  void SetInteractable(bool on) { interactable_ = on; }
  bool blocksRaycasts() const { return blocksRaycasts_; }
  void SetBlocksRaycasts(bool on) { blocksRaycasts_ = on; }

 private:
  friend void RegisterUiTypes();

  float alpha_ = 1;
  bool interactable_ = true;
  bool blocksRaycasts_ = true;
};

}  // namespace quarnel::ui
