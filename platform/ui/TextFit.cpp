#include "platform/ui/TextFit.h"

#include <algorithm>
#include <memory>

#include "platform/render/Font.h"

namespace quarnel::ui {

bool TextFitter::LaysOutWithin(std::string_view text, bool richText, Vector2 box, int pixels) {
  // The size tried last is most often the one tried next (a text that changes and still fits).
  if (!font_ || font_->pixelSize() != pixels) font_ = render::Font::Default(pixels);
  const render::Font* font = font_.get();
  const auto measure = [&](std::string_view piece) {
    measured_.assign(piece);
    int width = 0, height = 0;
    font->measure(measured_, width, height);
    return width;
  };
  layout_.layout(text, std::max(1, static_cast<int>(box.x)), measure, {richText, false});
  const int height = (layout_.lineCount() - 1) * font->lineHeight() + pixels;
  return static_cast<float>(layout_.width()) <= box.x && static_cast<float>(height) <= box.y;
}

TextFit TextFitter::Fit(std::string_view text, bool richText, Vector2 box, int maxPixels, int minPixels) {
  minPixels = std::clamp(minPixels, 1, std::max(1, maxPixels));
  maxPixels = std::max(maxPixels, minPixels);
  if (LaysOutWithin(text, richText, box, maxPixels)) return {maxPixels, false, true};
  if (!LaysOutWithin(text, richText, box, minPixels))
    return {minPixels, static_cast<float>(layout_.width()) > box.x, false};
  // minPixels fits and maxPixels does not: the largest size that fits lies between.
  int fits = minPixels, fails = maxPixels;
  while (fails - fits > 1) {
    const int middle = fits + (fails - fits) / 2;
    (LaysOutWithin(text, richText, box, middle) ? fits : fails) = middle;
  }
  return {fits, false, true};
}

}  // namespace quarnel::ui
