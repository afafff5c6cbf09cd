/*
 * Decides whether a control can be used now: its own flag and active state come first, then the
 * CanvasGroup components on its object and each ancestor, where a single refusal is enough.
 */
#include "platform/ui/Selectable.h"

#include "platform/engine/SceneObject.h"
#include "platform/ui/CanvasGroup.h"

namespace quarnel::ui {

bool Selectable::IsInteractable() const {
  if (!interactable_ || !isActiveAndEnabled()) return false;
  for (const SceneObject* o = &object(); o; o = o->parent())
    for (const auto& component : o->components())
      if (const auto* group = dynamic_cast<const CanvasGroup*>(component.get());
          group && !group->interactable())
        return false;
  return true;
}

}  // namespace quarnel::ui
