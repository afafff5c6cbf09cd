/*
 * The listeners and outside callers all end in the inherited Active setter, so asking for the
 * current state again changes nothing.
 */
#include "meta/windows/GUIHighlight.h"

#include "platform/engine/SceneObject.h"

void GUIHighlight::Initialize() {
  AddListeners();
  Active(CheckActive());
}

void GUIHighlight::StateActivate() {
  Active(CheckActive());
}

void GUIHighlight::SetActive(bool active) {
  Active(active);
}

quarnel::SceneObject& GUIHighlight::Target() const {
  return go ? *go : object();
}
