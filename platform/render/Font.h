#pragma once

#include <memory>
#include <string>

struct _TTF_Font;

namespace quarnel::render {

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
  _TTF_Font* handle() const { return font_; }

 private:
  Font(_TTF_Font* font, int size) : font_(font), size_(size) {}
  _TTF_Font* font_;
  int size_;
};

}  // namespace quarnel::render
