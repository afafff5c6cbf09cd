/*
 * Gives graphics their screen geometry under one root canvas by passing that root to ScreenBox and
 * ScreenCorners. The pixel scale is the canvas's scale factor for an overlay and 1 otherwise.
 */
#include "platform/ui/UiPainter.h"

#include <cmath>

#include "platform/ui/Canvas.h"
#include "platform/ui/ScreenPoint.h"

namespace quarnel::ui {

UiPainter::UiPainter(render::Draw2D& draw, const Canvas& root)
    : draw_(draw),
      root_(root),
      pixelScale_(root.renderMode() == RenderMode::ScreenSpaceOverlay ? root.scaleFactor() : 1) {}

bool UiPainter::Box(const RectTransform& rect, render::Rect& box, Vector2 from, Vector2 to) const {
  return ScreenBox(rect, &root_, box, from, to);
}

bool UiPainter::TurnedCorners(const RectTransform& rect, std::array<Vector2, 4>& corners) const {
  if (!ScreenCorners(rect, &root_, corners)) return false;
  // Screen-aligned: the left edge is vertical and the bottom edge horizontal.
  const float tolerance = 0.01f;
  // Corners 0 and 1 bound the left edge, 0 and 3 the bottom one. A quarter turn lays the left edge
  // flat and counts as turned.
  return std::fabs(corners[0].x - corners[1].x) > tolerance ||
         std::fabs(corners[0].y - corners[3].y) > tolerance;
}

}  // namespace quarnel::ui
