/*
 * Runs the onClick listeners for pointer clicks and direct Click calls alike, behind one
 * interactable check.
 */
#include "platform/ui/Button.h"

namespace quarnel::ui {

void Button::Click() {
  if (IsInteractable()) onClick_.Invoke();
}

void Button::OnPointerClick(const PointerEventData&) {
  Click();
}

}  // namespace quarnel::ui
