#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/RichTextWrap.h"

struct SDL_Surface;

namespace quarnel::render {

class Font;
class Texture2D;

// Where a line shorter than the widest one sits.
enum class LineAlignment { Left = 0, Center = 1, Right = 2 };

// A text drawn once into a texture of its own and redrawn only when text, font, colours or its lines
// change: it keeps its drawing while the wrap width still breaks it into the same lines. Lines are one
// font line skip apart.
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
  // Null when there is nothing to draw or no GL.
  const Texture2D* texture();
  // How many times the text was laid out and drawn again.
  std::uint64_t layouts() const { return layouts_; }

 private:
  struct LinePiece {
    SDL_Surface* surface;
    int line;
  };

  void refresh();
  SDL_Surface* renderLines();
  int measure(std::string_view text);

  std::string text_;
  std::shared_ptr<Font> font_;
  int wrapWidth_ = 0;
  bool richText_ = false;
  bool cutLongWords_ = true;
  LineAlignment lineAlignment_ = LineAlignment::Left;
  bool dirty_ = true;
  WrapWidthRange sameLines_;  // of the last layout
  std::uint64_t layouts_ = 0;
  Vector2 size_;
  std::unique_ptr<Texture2D> texture_;
  // Kept between layouts so that a new one allocates nothing once they have grown.
  RichTextLayout layout_;
  std::string measured_;
  std::vector<LinePiece> surfaces_;
  std::vector<int> lineWidths_, lineX_;
};

}  // namespace quarnel::render
