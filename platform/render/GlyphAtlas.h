#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace quarnel::render {

// The pixels of every glyph drawn so far, packed on shelves into one texture, so that all text draws as
// quads cut from it. Glyphs are added on the CPU while text is laid out; upload() sends what was added in
// one go before the interface is drawn, so no text texture is written while the frame draws.
// Places are in atlas pixels, rows counted from the top; the atlas grows downwards (a place stays valid),
// and only when it cannot grow any more it is emptied and its generation grows (every place is void).
class GlyphAtlas {
 public:
  static constexpr int kWidth = 1024;
  static constexpr int kMaxHeight = 4096;
  // A block of full coverage always sits at the top left corner and this is its centre, in atlas pixels:
  // plain quads sample white there, so that they draw in one batch with the text around them.
  static constexpr float kWhiteX = 1, kWhiteY = 1;

  GlyphAtlas();
  ~GlyphAtlas();
  GlyphAtlas(const GlyphAtlas&) = delete;
  GlyphAtlas& operator=(const GlyphAtlas&) = delete;

  // The one every font draws into; lives as long as the process.
  static GlyphAtlas& Shared();

  // Copies a bitmap of coverage (one byte a pixel, rows top first, `pitch` bytes apart) into the atlas and
  // gives its place. A bitmap wider than the atlas gets no place (false).
  bool add(int width, int height, const std::uint8_t* coverage, int pitch, int& x, int& y);

  int width() const { return kWidth; }
  int height() const { return height_; }
  std::uint64_t generation() const { return generation_; }
  // Coverage of one atlas pixel (what the texture holds once uploaded).
  std::uint8_t coverage(int x, int y) const {
    return pixels_[static_cast<std::size_t>(y) * kWidth + static_cast<std::size_t>(x)];
  }

  // Brings the texture up to date with one upload of the rows added since the last call (the whole
  // atlas after it grew or the GL context was made anew) and gives its GL name; 0 without GL.
  unsigned upload();
  // How many times upload() sent pixels.
  std::uint64_t uploads() const { return uploads_; }

 private:
  void clear();

  std::vector<std::uint8_t> pixels_;
  int height_ = 256;
  int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
  int dirtyTop_ = 0, dirtyBottom_ = 0;  // rows added since the last upload
  bool resized_ = true;
  std::uint64_t generation_ = 1;
  std::uint64_t uploads_ = 0;
  unsigned deviceGeneration_ = 0;  // the texture's name is valid under this device only
  unsigned texture_ = 0;
};

}  // namespace quarnel::render
