/*
 * Spreads one on/off value over two switches, the target object's own active flag and the
 * animator's bool, with every access going through Target so that a subclass can redirect it.
 */
#include "meta/windows/GUIActivateWindow.h"

#include "platform/anim/Animator.h"
#include "platform/engine/SceneObject.h"

const int GUIActivateWindow::DEACTIVATEID = quarnel::Animator::StringToHash("Deactivate");

quarnel::SceneObject& GUIActivateWindow::Target() const {
  return object();
}

bool GUIActivateWindow::Active() const {
  const quarnel::SceneObject& target = Target();
  if (!target.activeSelf()) return false;
  return !animatorWindow || !animatorWindow->GetBool(DEACTIVATEID);
}

void GUIActivateWindow::Active(bool value) {
  if (value == Active()) return;
  quarnel::SceneObject& target = Target();
  if (!target.activeSelf()) {
    target.SetActive(true);
    if (animatorWindow) animatorWindow->SetBool(DEACTIVATEID, false);
  } else if (target.activeInHierarchy() && animatorWindow) {
    // The object stays on here, so after a hide Active() already reads false from the bool alone.
    animatorWindow->SetBool(DEACTIVATEID, !value);
  } else {
    target.SetActive(value);
  }
}
