/*
 * Draws a texture over its rectangle, through four separate corners when the painter supplies
 * turned ones and as a plain box otherwise, with the passed alpha multiplied into the tint.
 */
#include "platform/ui/RawImage.h"

#include <array>

#include "platform/render/Texture.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiPainter.h"

namespace quarnel::ui {

void RawImage::Draw(UiPainter& painter, float alpha) {
  if (!texture_) return;
  const Color tint{color_.r, color_.g, color_.b, color_.a * alpha};
  std::array<Vector2, 4> corners;
  if (painter.TurnedCorners(rectTransform(), corners)) {
    painter.draw().image(corners, texture_, tint);
    return;
  }
  render::Rect box;
  if (painter.Box(rectTransform(), box)) painter.draw().image(box, *texture_, tint);
}

}  // namespace quarnel::ui
