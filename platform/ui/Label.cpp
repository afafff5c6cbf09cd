#include "platform/ui/Label.h"

#include <cmath>

#include "platform/render/Font.h"
#include "platform/render/TextLabel.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiPainter.h"

namespace quarnel::ui {

Label::Label() = default;
Label::~Label() = default;

void Label::Draw(UiPainter& painter, float alpha) {
  if (text_.empty()) return;
  render::Rect box;
  if (!painter.Box(rectTransform(), box)) return;
  // A rectangle scaled down to nothing hides its text too (glyphs do not follow the scale).
  if (box.width < 1 || box.height < 1) return;
  if (!drawn_) drawn_ = std::make_unique<render::TextLabel>();
  const int pixels = std::max(1, static_cast<int>(std::lround(fontSize_ * painter.pixelScale())));
  if (drawnPixels_ != pixels) {
    drawn_->setFont(render::Font::Default(pixels));
    drawnPixels_ = pixels;
  }
  drawn_->setRichText(richText_);
  drawn_->setWrapWidth(std::max(1, static_cast<int>(box.width)));
  if (drawn_->text() != text_) drawn_->setText(text_);

  const Vector2 size = drawn_->size();
  const int column = static_cast<int>(alignment_) % 3;  // left, centre, right
  const int row = static_cast<int>(alignment_) / 3;     // upper, middle, lower
  const float x = box.x + (box.width - size.x) * 0.5f * static_cast<float>(column);
  const float y = box.yMax() - size.y - (box.height - size.y) * 0.5f * static_cast<float>(row);
  painter.draw().text(*drawn_, {std::floor(x), std::floor(y)},
                      {color_.r, color_.g, color_.b, color_.a * alpha});
}

}  // namespace quarnel::ui
