#include "platform/ui/UiPainter.h"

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

}  // namespace quarnel::ui
