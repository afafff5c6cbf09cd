/*
 * Looks up a graphic's rectangle and canvas afresh on each call; asking for the rectangle can add
 * a component to the object.
 */
#include "platform/ui/Graphic.h"

#include "platform/engine/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace quarnel::ui {

RectTransform& Graphic::rectTransform() const {
  if (RectTransform* rect = object().GetComponent<RectTransform>()) return *rect;
  return object().AddComponent<RectTransform>();
}

Canvas* Graphic::canvas() const {
  return object().GetComponentInParent<Canvas>();
}

}  // namespace quarnel::ui
