#pragma once

#include <array>

#include "platform/render/Draw2D.h"

namespace quarnel::ui {

class Canvas;
class RectTransform;

// What a graphic draws with: the renderer's 2D drawing and the root canvas it is under. Elements are
// drawn as the screen-aligned box around their rectangle.
class UiPainter {
 public:
  UiPainter(render::Draw2D& draw, const Canvas& root);

  render::Draw2D& draw() { return draw_; }
  const Canvas& root() const { return root_; }
  // Screen pixels per canvas unit.
  float pixelScale() const { return pixelScale_; }
  // False when the rectangle cannot be seen.
  bool Box(const RectTransform& rect, render::Rect& box, Vector2 from = {0, 0}, Vector2 to = {1, 1}) const;
  // The rectangle's own corners on the screen when it is turned in the screen's plane; false when it is
  // screen-aligned (draw its Box) or cannot be seen.
  bool TurnedCorners(const RectTransform& rect, std::array<Vector2, 4>& corners) const;

 private:
  render::Draw2D& draw_;
  const Canvas& root_;
  float pixelScale_ = 1;
};

}  // namespace quarnel::ui
