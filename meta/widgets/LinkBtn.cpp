/*
 * Opens url through the device when the button is pressed, and copies the label's text as it
 * stands at the call.
 */
#include "meta/widgets/LinkBtn.h"

#include "platform/engine/Device.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"

void LinkBtn::Awake() {
  if (btn) btn->onClick().Add([this] { object().engine().device().OpenURL(url); });
}

void CopyText::CopyToClip() {
  if (text) object().engine().device().SetClipboard(text->text());
}
