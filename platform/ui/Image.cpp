/*
 * Draws the image as a tinted sprite or a plain rectangle, and skips it when nothing is filled.
 */
#include "platform/ui/Image.h"

#include <array>

#include "platform/render/Texture.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiPainter.h"

namespace quarnel::ui {

void Image::SetFillAmount(float amount) {
  fillAmount_ = math::Clamp01(amount);
  ++version_;
}

void Image::Draw(UiPainter& painter, float alpha) {
  const float fill = type_ == ImageType::Filled ? fillAmount_ : 1.0f;
  if (fill <= 0) return;
  const Color tint{color_.r, color_.g, color_.b, color_.a * alpha};
  std::array<Vector2, 4> corners;
  if (fill >= 1 && painter.TurnedCorners(rectTransform(), corners)) {
    painter.draw().image(corners, sprite_, tint);
    return;
  }
  render::Rect box;
  // Box and sprite region shrink by the same fraction, so at 0.25 the left quarter of the picture
  // shows at its normal scale instead of the whole picture squeezed.
  if (!painter.Box(rectTransform(), box, {0, 0}, {fill, 1})) return;
  if (sprite_)
    painter.draw().image(box, *sprite_, tint, {0, 0, fill, 1});
  else
    painter.draw().rect(box, tint);
}

}  // namespace quarnel::ui
