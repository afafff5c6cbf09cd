#include "meta/widgets/LinkBtn.h"

#include "platform/engine/Device.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"

void LinkBtn::Awake() {
  if (btn) btn->onClick().Add([this] { quarnel::Engine::current().device().OpenURL(url); });
}

void CopyText::CopyToClip() {
  if (text) quarnel::Engine::current().device().SetClipboard(text->text());
}
