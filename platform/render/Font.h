#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

struct _TTF_Font;

namespace quarnel::render {

// One character of a font at its size. A text is laid out as the font renderer lays out a line: each
// glyph's pen position is the sum of the advances before it, and the whole moves right when a glyph reaches
// left of the start.
struct Glyph {
  int advance = 0;
  int minX = 0, maxX = 0;  // its ink, from the pen position
  // Its bitmap, once drawn: where it sits (x from the pen position, y in rows down from the line's top),
  // its size, and its place in the glyph atlas of that generation.
  int bitmapX = 0, bitmapY = 0, width = 0, height = 0;
  int atlasX = 0, atlasY = 0;
  std::uint64_t atlasGeneration = 0;  // 0: not drawn yet
};

// A TrueType face at one pixel size (SDL2_ttf). Faces are shared: loading the same file at the
// same size twice gives the same font.
class Font {
 public:
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  // Throws Error when the file is missing or not a font.
  static std::shared_ptr<Font> Load(const std::string& path, int pixelSize);
  // DejaVu Sans (Latin, Cyrillic, Greek) at the given size.
  static std::shared_ptr<Font> Default(int pixelSize);
  static const char* DefaultPath();

  int pixelSize() const { return size_; }
  int lineHeight() const;
  // Pixel width and height of one line of UTF-8 text.
  void measure(const std::string& utf8, int& width, int& height) const;
  int width(std::string_view utf8) const;
  // The metrics of a character (remembered once asked for).
  const Glyph& glyph(char32_t character) const;
  // The same with its bitmap in the shared glyph atlas (drawn there the first time).
  const Glyph& drawnGlyph(char32_t character) const;
  _TTF_Font* handle() const { return font_; }

 private:
  Font(_TTF_Font* font, int size) : font_(font), size_(size) {}
  _TTF_Font* font_;
  int size_;
  mutable std::unordered_map<char32_t, Glyph> glyphs_;
  mutable std::vector<std::uint8_t> coverage_;  // a bitmap on its way into the atlas
};

// The next character of UTF-8 text from `at`, which moves past it; a broken sequence reads as U+FFFD.
char32_t NextCharacter(std::string_view utf8, size_t& at);

// A one-colour run of text as the font renderer draws it alone: its width, and how far right of its left
// edge the first pen position is (the run moves right when a glyph reaches left of its start).
struct RunExtent {
  int start = 0, width = 0;
};
RunExtent MeasureRun(const Font& font, std::string_view utf8);

}  // namespace quarnel::render
