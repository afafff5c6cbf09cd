#include "platform/ui/Label.h"

#include <cmath>

#include "platform/render/Font.h"
#include "platform/render/TextLabel.h"
#include "platform/ui/Canvas.h"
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
  const auto toPixels = [&](int size) {
    return std::max(1, static_cast<int>(std::lround(static_cast<float>(size) * painter.pixelScale())));
  };
  // On an overlay the text is laid out for the rectangle's own size, so that a scale animation moves
  // and cuts it but neither refits nor rewraps it every frame; elsewhere for its box on the screen.
  const bool overlay = painter.root().renderMode() == RenderMode::ScreenSpaceOverlay;
  const Vector2 own = rectTransform().size() * painter.pixelScale();
  const Vector2 pixelBox = overlay ? Vector2{std::floor(own.x), std::floor(own.y)}
                                   : Vector2{std::floor(box.width), std::floor(box.height)};
  const int maxPixels = toPixels(fontSize_);
  const int minPixels = std::min(maxPixels, toPixels(minFontSize_));
  if (!(fitFor_.box == pixelBox && fitFor_.maxPixels == maxPixels && fitFor_.minPixels == minPixels &&
        fitFor_.richText == richText_ && fitFor_.text == text_)) {
    fitFor_.text.assign(text_);  // into the buffer it has
    fitFor_.box = pixelBox;
    fitFor_.maxPixels = maxPixels;
    fitFor_.minPixels = minPixels;
    fitFor_.richText = richText_;
    fit_ = fitter_.Fit(text_, richText_, pixelBox, maxPixels, minPixels);
  }
  if (drawn_->font().pixelSize() != fit_.pixels) drawn_->setFont(render::Font::Default(fit_.pixels));
  drawn_->setRichText(richText_);
  drawn_->setCutLongWords(fit_.cutLongWords);
  const int column = static_cast<int>(alignment_) % 3;  // left, centre, right
  drawn_->setLineAlignment(static_cast<render::LineAlignment>(column));
  drawn_->setWrapWidth(std::max(1, static_cast<int>(pixelBox.x)));
  if (drawn_->text() != text_) drawn_->setText(text_);

  const Vector2 size = drawn_->size();
  const int row = static_cast<int>(alignment_) / 3;  // upper, middle, lower
  const float x = box.x + (box.width - size.x) * 0.5f * static_cast<float>(column);
  const float y = box.yMax() - size.y - (box.height - size.y) * 0.5f * static_cast<float>(row);
  // Only a text that passes its rectangle even at the smallest size is cut to it.
  if (!fit_.fits) painter.draw().pushClip(box);
  painter.draw().text(*drawn_, {std::floor(x), std::floor(y)},
                      {color_.r, color_.g, color_.b, color_.a * alpha});
  if (!fit_.fits) painter.draw().popClip();
}

}  // namespace quarnel::ui
