#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace quarnel::render {

class Font;
class Texture2D;

// A text drawn once into a texture of its own and redrawn only when text, font, wrap width or
// colours change. Rich text understands <color=name> or <color=#rrggbb[aa]> ... </color>.
class TextLabel {
 public:
  TextLabel();
  ~TextLabel();

  void setText(std::string utf8);
  void appendText(const std::string& utf8);
  const std::string& text() const { return text_; }
  void setFont(std::shared_ptr<Font> font);
  const Font& font() const { return *font_; }
  // 0: one line per "\n"; otherwise lines wrap at this many pixels.
  void setWrapWidth(int pixels);
  void setRichText(bool on);

  // Pixel size of the drawn text (0 x 0 when empty).
  Vector2 size();
  // Null when there is nothing to draw or no GL.
  const Texture2D* texture();

 private:
  void refresh();

  std::string text_;
  std::shared_ptr<Font> font_;
  int wrapWidth_ = 0;
  bool richText_ = false;
  bool dirty_ = true;
  Vector2 size_;
  std::unique_ptr<Texture2D> texture_;
};

// Splits rich text into runs; exposed for tests. A run's colour is white outside tags.
struct TextRun {
  std::string text;
  Color color;
};
std::vector<TextRun> ParseRichText(const std::string& utf8);

}  // namespace quarnel::render
