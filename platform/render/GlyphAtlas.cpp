/*
 * Packs coverage bitmaps left to right on shelves in a CPU buffer and mirrors that buffer in a
 * one-channel GL texture. add() copies the pixels and widens a range of dirty rows; upload() later
 * sends those rows, or the whole buffer after a resize or a new context. The height doubles from
 * 256 up to 4096, and past that the atlas is emptied and its generation raised.
 */
#include "platform/render/GlyphAtlas.h"

#include <algorithm>
#include <cstring>

#include "platform/render/Gl.h"
#include "platform/render/GraphicsDevice.h"

namespace quarnel::render {
namespace {

constexpr int kInitialHeight = 256;
constexpr int kGap = 1;  // between glyphs, so that no sample of one reaches its neighbour
constexpr int kWhiteSide = 2;

}  // namespace

GlyphAtlas::GlyphAtlas() {
  clear();
}

GlyphAtlas::~GlyphAtlas() {
  // A texture name means something only under the device that made it; under a later one it could
  // belong to another texture.
  if (texture_ && GraphicsDevice::HasContext() && deviceGeneration_ == GraphicsDevice::Generation())
    glDeleteTextures(1, &texture_);
}

GlyphAtlas& GlyphAtlas::Shared() {
  static GlyphAtlas atlas;
  return atlas;
}

// Leaves the generation alone; add() raises it, so a new atlas starts at 1, apart from the 0 of a
// glyph not yet drawn.
void GlyphAtlas::clear() {
  height_ = kInitialHeight;
  pixels_.assign(static_cast<size_t>(kWidth) * static_cast<size_t>(height_), 0);
  shelfX_ = shelfY_ = shelfHeight_ = 0;
  dirtyTop_ = dirtyBottom_ = 0;
  resized_ = true;
  const std::uint8_t white[kWhiteSide * kWhiteSide] = {255, 255, 255, 255};
  int x = 0, y = 0;
  // Lands at 0, 0 because the shelves were just reset. It fits the empty atlas, so this call
  // cannot come back to clear().
  add(kWhiteSide, kWhiteSide, white, kWhiteSide, x, y);
}

bool GlyphAtlas::add(int width, int height, const std::uint8_t* coverage, int pitch, int& x, int& y) {
  if (width <= 0 || height <= 0 || width + kGap > kWidth || height + kGap > kMaxHeight) return false;
  // With shelfX_ at 1000, a glyph 30 wide needs 1031 columns, so it starts a shelf at x 0 below
  // the tallest glyph of this one.
  if (shelfX_ + width + kGap > kWidth) {  // the shelf is full: open the next one below
    shelfY_ += shelfHeight_;
    shelfX_ = shelfHeight_ = 0;
  }
  // With shelfY_ at 250, a glyph 20 high needs 271 rows, so 256 grows to 512.
  if (shelfY_ + height + kGap > height_) {
    int grown = height_;
    while (grown < kMaxHeight && shelfY_ + height + kGap > grown) grown *= 2;
    if (shelfY_ + height + kGap > grown) {
      // Full for good: start again; whoever holds places sees the new generation and adds its glyphs anew.
      clear();
      ++generation_;
    } else {
      height_ = grown;
      pixels_.resize(static_cast<size_t>(kWidth) * static_cast<size_t>(height_), 0);  // rows stay put
      resized_ = true;
    }
  }
  x = shelfX_;
  y = shelfY_;
  for (int row = 0; row < height; ++row)
    std::memcpy(&pixels_[static_cast<size_t>(y + row) * kWidth + static_cast<size_t>(x)],
                coverage + static_cast<ptrdiff_t>(row) * pitch, static_cast<size_t>(width));
  shelfX_ += width + kGap;
  shelfHeight_ = std::max(shelfHeight_, height + kGap);
  // Equal ends mean an empty range. It is moved to y first, or the minimum below would stretch it
  // up to row 0.
  if (dirtyTop_ == dirtyBottom_) dirtyTop_ = dirtyBottom_ = y;
  dirtyTop_ = std::min(dirtyTop_, y);
  dirtyBottom_ = std::max(dirtyBottom_, y + height);
  return true;
}

unsigned GlyphAtlas::upload() {
  if (!GraphicsDevice::HasContext()) return 0;
  if (deviceGeneration_ != GraphicsDevice::Generation()) {
    deviceGeneration_ = GraphicsDevice::Generation();
    texture_ = 0;  // made under a context that is gone
  }
  if (!texture_) {
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // One channel of coverage, read as white with that alpha.
    const GLint swizzle[4] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
    glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swizzle);
    // The new texture has no storage yet, so the whole buffer must go up.
    resized_ = true;
  }
  glBindTexture(GL_TEXTURE_2D, texture_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  if (resized_) {
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, kWidth, height_, 0, GL_RED, GL_UNSIGNED_BYTE, pixels_.data());
    ++uploads_;
  } else if (dirtyBottom_ > dirtyTop_) {
    // Whole rows are sent, so the source is one unbroken block of the buffer.
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, dirtyTop_, kWidth, dirtyBottom_ - dirtyTop_, GL_RED,
                    GL_UNSIGNED_BYTE, &pixels_[static_cast<size_t>(dirtyTop_) * kWidth]);
    ++uploads_;
  }
  resized_ = false;
  dirtyTop_ = dirtyBottom_ = 0;
  return texture_;
}

}  // namespace quarnel::render
