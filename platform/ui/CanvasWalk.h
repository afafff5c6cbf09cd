#pragma once

#include "platform/render/Draw2D.h"

namespace quarnel::ui {

class Canvas;
class Graphic;

// What a walk over a root canvas meets, in draw order.
class CanvasVisitor {
 public:
  virtual ~CanvasVisitor() = default;
  // alpha: the product of the canvas groups above, faded under a control that is not interactable;
  // raycast: the pointer may hit it.
  virtual void Visit(Graphic& graphic, float alpha, bool raycast) = 0;
  // A masked subtree begins (its screen box) and ends.
  virtual void PushMask(const render::Rect& box) = 0;
  virtual void PopMask() = 0;
};

// Depth first over the active objects under the root; a disabled nested canvas hides its subtree.
void WalkCanvas(Canvas& root, CanvasVisitor& visitor);

}  // namespace quarnel::ui
