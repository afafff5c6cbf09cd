/*
 * Hooks each non-null close button to the virtual Close, so an override receives the clicks too.
 */
#include "meta/windows/GUIModalWindow.h"

#include "platform/engine/SceneObject.h"
#include "platform/ui/Button.h"

void GUIModalWindow::Start() {
  for (quarnel::ui::Button* button : closeButtons)
    if (button) button->onClick().Add([this] { Close(); });
  Init();
}

void GUIModalWindow::Close() {
  object().SetActive(false);
}
