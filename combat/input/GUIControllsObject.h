#pragma once

#include <vector>

#include "platform/engine/Behaviour.h"

class Joystick;
namespace quarnel::ui {
class CanvasGroup;
}

// The HUD's two sticks write the Input context once per frame: movement from the left stick, aim and the
// shoot wish from the right one. On a desktop the keyboard or a controller's left stick moves, the
// controller's right stick or the mouse held over the play field (towards the ground point under the cursor)
// aims and shoots, and Space, the right mouse button or the right shoulder uses the skill. The touch overlay
// (the sticks' rings and the skill button) shows while touch is in use and hides after any other input.
class GUIControllsObject final : public quarnel::Behaviour {
 public:
  Joystick* left = nullptr;
  Joystick* right = nullptr;
  std::vector<quarnel::ui::CanvasGroup*> touchOverlay;

 protected:
  void Update() override;

 private:
  void ShowTouchOverlay(bool shown);
};

// Registers GUIControllsObject and its fields with the engine's type registry, for the HUD's content;
// a second call does nothing.
void RegisterControllsTypes();
