#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/RichTextWrap.h"

namespace quarnel::render {

class Font;

// Where a line shorter than the widest one sits.
enum class LineAlignment { Left = 0, Center = 1, Right = 2 };

// One glyph of a laid-out text: its box in pixels from the text's upper-left corner (y down), its place in
// the glyph atlas (pixels, rows from the top) and its colour.
struct GlyphQuad {
  int x, y, width, height;
  int atlasX, atlasY;
  Color color;
};

// A text laid out once into glyphs of the shared glyph atlas and laid out again only when text, font,
// colours or its lines change: it keeps its layout while the wrap width still breaks it into the same
// lines. Lines are one font line skip apart.
// Rich text understands <color=name> or <color=#rrggbb[aa]> ... </color>.
class TextLabel {
 public:
  TextLabel();
  ~TextLabel();

  void setText(std::string_view utf8);
  void appendText(const std::string& utf8);
  const std::string& text() const { return text_; }
  void setFont(std::shared_ptr<Font> font);
  const Font& font() const { return *font_; }
  // 0: one line per "\n"; otherwise lines wrap at this many pixels.
  void setWrapWidth(int pixels);
  void setRichText(bool on);
  void setLineAlignment(LineAlignment alignment);
  // Whether a word wider than the wrap width is cut between characters (the default) or kept whole.
  void setCutLongWords(bool on);

  // Pixel size of the drawn text (0 x 0 when empty).
  Vector2 size();
  // Its glyphs, their bitmaps added to the glyph atlas (which uploads them before the interface draws).
  const std::vector<GlyphQuad>& glyphs();
  // How many times the text was laid out again.
  std::uint64_t layouts() const { return layouts_; }

 private:
  void refresh();
  void layOut();

  std::string text_;
  std::shared_ptr<Font> font_;
  int wrapWidth_ = 0;
  bool richText_ = false;
  bool cutLongWords_ = true;
  LineAlignment lineAlignment_ = LineAlignment::Left;
  bool dirty_ = true;
  std::uint64_t atlasGeneration_ = 0;  // of the atlas places in glyphs_
  WrapWidthRange sameLines_;           // of the last layout
  std::uint64_t layouts_ = 0;
  Vector2 size_;
  // Kept between layouts so that a new one allocates nothing once they have grown.
  RichTextLayout layout_;
  std::vector<GlyphQuad> glyphs_;
  std::vector<int> glyphLines_;  // the line of each glyph
  std::vector<int> lineWidths_;
};

}  // namespace quarnel::render
