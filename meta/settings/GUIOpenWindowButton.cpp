/*
 * Opens the linked window on a click, provided both pointers are set when Start runs.
 */
#include "meta/settings/GUIOpenWindowButton.h"

#include "meta/windows/GUICrossmenuWindow.h"
#include "platform/ui/Button.h"

void GUIOpenWindowButton::Start() {
  if (btn && window) btn->onClick().Add([this] { window->Open(); });
}
