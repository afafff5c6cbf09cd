#include "platform/render/TextLabel.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>

#include "platform/core/Error.h"
#include "platform/render/Font.h"
#include "platform/render/GraphicsDevice.h"
#include "platform/render/Texture.h"

namespace quarnel::render {
namespace {

constexpr int kDefaultSize = 24;

SDL_Color toSdl(Color c) {
  auto b = [](float f) { return static_cast<Uint8>(math::Clamp01(f) * 255.0f + 0.5f); };
  return {b(c.r), b(c.g), b(c.b), b(c.a)};
}

}  // namespace

TextLabel::TextLabel() : font_(Font::Default(kDefaultSize)) {}
TextLabel::~TextLabel() = default;

void TextLabel::setText(std::string_view utf8) {
  if (utf8 == text_) return;
  text_.assign(utf8);
  dirty_ = true;
}

void TextLabel::appendText(const std::string& utf8) {
  if (utf8.empty()) return;
  text_ += utf8;
  dirty_ = true;
}

void TextLabel::setFont(std::shared_ptr<Font> font) {
  if (!font || font == font_) return;
  font_ = std::move(font);
  dirty_ = true;
}

void TextLabel::setWrapWidth(int pixels) {
  if (pixels == wrapWidth_) return;
  wrapWidth_ = pixels;
  if (!sameLines_.contains(pixels)) dirty_ = true;
}

void TextLabel::setRichText(bool on) {
  if (on == richText_) return;
  richText_ = on;
  dirty_ = true;
}

void TextLabel::setLineAlignment(LineAlignment alignment) {
  if (alignment == lineAlignment_) return;
  lineAlignment_ = alignment;
  dirty_ = true;
}

void TextLabel::setCutLongWords(bool on) {
  if (on == cutLongWords_) return;
  cutLongWords_ = on;
  dirty_ = true;
}

Vector2 TextLabel::size() {
  refresh();
  return size_;
}

const Texture2D* TextLabel::texture() {
  refresh();
  return texture_ && texture_->glId() ? texture_.get() : nullptr;
}

int TextLabel::measure(std::string_view text) {
  measured_.assign(text);  // the font wants it terminated
  int w = 0, h = 0;
  TTF_SizeUTF8(font_->handle(), measured_.c_str(), &w, &h);
  return w;
}

// The pieces of each line, rendered side by side.
SDL_Surface* TextLabel::renderLines() {
  TTF_Font* font = font_->handle();
  layout_.layout(text_, wrapWidth_, [this](std::string_view text) { return measure(text); },
                 {richText_, cutLongWords_});
  sameLines_ = layout_.sameLines();
  surfaces_.clear();
  for (const RichTextLayout::Piece& piece : layout_.pieces())
    surfaces_.push_back(
        {TTF_RenderUTF8_Blended(font, layout_.cString(piece), toSdl(piece.color)), piece.line});
  const int lineSkip = TTF_FontLineSkip(font);
  lineWidths_.assign(static_cast<size_t>(layout_.lineCount()), 0);
  for (const LinePiece& p : surfaces_)
    if (p.surface) lineWidths_[static_cast<size_t>(p.line)] += p.surface->w;
  int width = 0;
  for (int w : lineWidths_) width = std::max(width, w);
  const int height = layout_.lineCount() * lineSkip;
  SDL_Surface* out =
      width > 0 ? SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888) : nullptr;
  lineX_.resize(lineWidths_.size());
  for (size_t line = 0; line < lineWidths_.size(); ++line)
    lineX_[line] = (width - lineWidths_[line]) * static_cast<int>(lineAlignment_) / 2;
  for (const LinePiece& p : surfaces_) {
    if (!p.surface) continue;
    if (out) {
      SDL_SetSurfaceBlendMode(p.surface, SDL_BLENDMODE_NONE);
      int& x = lineX_[static_cast<size_t>(p.line)];
      SDL_Rect dst{x, p.line * lineSkip, p.surface->w, p.surface->h};
      SDL_BlitSurface(p.surface, nullptr, out, &dst);
      x += p.surface->w;
    }
    SDL_FreeSurface(p.surface);
  }
  surfaces_.clear();
  return out;
}

void TextLabel::refresh() {
  if (!dirty_) return;
  dirty_ = false;
  size_ = {};
  if (text_.empty()) {
    // Nothing to draw at any width.
    sameLines_ = {};
    texture_.reset();
    return;
  }
  ++layouts_;
  SDL_Surface* s = renderLines();
  if (!s) {
    texture_.reset();
    return;
  }
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ABGR8888, 0);
  SDL_FreeSurface(s);
  if (!rgba) throw Error(std::string("Could not convert a text image: ") + SDL_GetError());
  size_ = {static_cast<float>(rgba->w), static_cast<float>(rgba->h)};
  if (GraphicsDevice::HasContext()) {
    if (!texture_ || texture_->width() != rgba->w || texture_->height() != rgba->h)
      texture_ = std::make_unique<Texture2D>(rgba->w, rgba->h, TextureFormat::RGBA8);
    // Rows stay top first; Draw2D flips the texture coordinates for text.
    texture_->setPixels(rgba->pixels, rgba->pitch / 4);
  }
  SDL_FreeSurface(rgba);
}

}  // namespace quarnel::render
