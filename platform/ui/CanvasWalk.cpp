/*
 * Walks a canvas depth first and hands the visitor its enabled graphics, parents before children
 * and siblings in child order, so a later graphic is drawn over an earlier one. Alpha and the
 * raycast flag go down by value, so what a group changes reaches its own object and subtree but
 * not its siblings.
 */
#include "platform/ui/CanvasWalk.h"

#include "platform/engine/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScreenPoint.h"
#include "platform/ui/Selectable.h"

namespace quarnel::ui {

namespace {

// A control the player cannot use is drawn faded, its subtree (its caption) with it.
constexpr float kNotInteractableAlpha = 0.4f;

void Walk(const Canvas& root, SceneObject& object, float alpha, bool raycast, CanvasVisitor& visitor) {
  if (!object.activeInHierarchy()) return;
  const Canvas* canvas = object.GetComponent<Canvas>();
  if (canvas && !canvas->enabled()) return;
  // By index, without a copy: a graphic may add its missing rectangle to the object while visited.
  const auto& components = object.components();
  // Runs to the end before any graphic is visited, so component order does not decide which
  // graphics are faded. A group at 0.5 and a control that is not interactable on one object give
  // 0.5 * 0.4 = 0.2.
  for (std::size_t i = 0; i < components.size(); ++i)
    if (const auto* group = dynamic_cast<const CanvasGroup*>(components[i].get())) {
      alpha *= group->alpha();
      raycast = raycast && group->blocksRaycasts();
    } else if (const auto* control = dynamic_cast<const Selectable*>(components[i].get());
               control && control->enabled() && !control->interactable()) {
      alpha *= kNotInteractableAlpha;
    }
  // Set when a box was really pushed, so that pushes and pops stay paired when the mask has no
  // rectangle or no screen box.
  bool masked = false;
  if (const RectMask* mask = object.GetComponent<RectMask>(); mask && mask->enabled()) {
    render::Rect box;
    if (const RectTransform* rect = object.GetComponent<RectTransform>();
        rect && ScreenBox(*rect, &root, box)) {
      visitor.PushMask(box);
      masked = true;
    }
  }
  for (std::size_t i = 0; i < components.size(); ++i)
    if (auto* graphic = dynamic_cast<Graphic*>(components[i].get()); graphic && graphic->enabled())
      visitor.Visit(*graphic, alpha, raycast && graphic->raycastTarget());
  for (std::size_t i = 0; i < object.childCount(); ++i) Walk(root, object.child(i), alpha, raycast, visitor);
  if (masked) visitor.PopMask();
}

}  // namespace

void WalkCanvas(Canvas& root, CanvasVisitor& visitor) {
  Walk(root, root.object(), 1.0f, true, visitor);
}

}  // namespace quarnel::ui
