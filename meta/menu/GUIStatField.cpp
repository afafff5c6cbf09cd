/*
 * Writes a stat's text, marker and colours to optional widgets, skipping those that are null, and
 * toggles the tooltip on pointer down and up.
 */
#include "meta/menu/GUIStatField.h"

#include "platform/engine/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "runtime/core/SceneInterfaces.h"

std::string GUIStatField::Text() const {
  return txt ? txt->text() : std::string();
}

void GUIStatField::Text(const std::string& value) {
  if (txt) txt->SetText(value);
}

void GUIStatField::SetType(int type) {
  _currentType = type;
  if (increaseObj) increaseObj->object().SetActive(type == 1);
  if (decreaseObj) decreaseObj->object().SetActive(type == -1);
  // Shifts -1, 0, 1 to indices 0, 1, 2. A type of 2 gives index 3, so with three colours it hides
  // both markers and leaves the colours alone.
  const int index = type + 1;
  if (index < 0 || index >= static_cast<int>(colors.size())) return;
  const quarnel::Color color = colors[static_cast<std::size_t>(index)];
  if (txt) txt->SetColor(color);
  if (icoImage) icoImage->SetColor(color);
}

void GUIStatField::OnPointerDown(const quarnel::ui::PointerEventData& /*data*/) {
  if (tooltip) tooltip->Active(true);
}

void GUIStatField::OnPointerUp(const quarnel::ui::PointerEventData& /*data*/) {
  if (tooltip) tooltip->Active(false);
}
