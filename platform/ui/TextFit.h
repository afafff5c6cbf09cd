#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/core/Math.h"
#include "platform/render/RichTextWrap.h"

namespace quarnel::render {
class Font;
}

namespace quarnel::ui {

// The font size a label is drawn at and how its lines break.
struct TextFit {
  int pixels = 0;
  // Only when even the smallest size leaves a word wider than the box: that word is cut between
  // characters so that no character passes the box.
  bool cutLongWords = false;
  // False when the text passes the box even at the smallest size and must be cut to it.
  bool fits = true;
};

// Best fit of a text in a box (pixels): the largest size from maxPixels down to minPixels at which the text,
// wrapped between words only, is no wider than the box and its lines (one font line skip apart, the last
// one as tall as the size) no taller.
class TextFitter {
 public:
  TextFit Fit(std::string_view text, bool richText, Vector2 box, int maxPixels, int minPixels);

 private:
  // Lays the text out at a size; true when it fits the box.
  bool LaysOutWithin(std::string_view text, bool richText, Vector2 box, int pixels);

  render::RichTextLayout layout_;
  std::shared_ptr<render::Font> font_;
  std::string measured_;  // the font wants its text terminated
};

}  // namespace quarnel::ui
