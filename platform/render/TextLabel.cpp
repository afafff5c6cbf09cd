#include "platform/render/TextLabel.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdlib>
#include <cstring>

#include "platform/core/Error.h"
#include "platform/render/Font.h"
#include "platform/render/GraphicsDevice.h"
#include "platform/render/RichTextWrap.h"
#include "platform/render/Texture.h"

namespace quarnel::render {
namespace {

constexpr int kDefaultSize = 24;

bool parseColor(const std::string& s, Color& out) {
  static const struct {
    const char* name;
    Color color;
  } named[] = {{"red", {1, 0, 0, 1}},           {"yellow", {1, 0.92f, 0.016f, 1}}, {"green", {0, 1, 0, 1}},
               {"blue", {0, 0, 1, 1}},          {"white", {1, 1, 1, 1}},           {"black", {0, 0, 0, 1}},
               {"grey", {0.5f, 0.5f, 0.5f, 1}}, {"gray", {0.5f, 0.5f, 0.5f, 1}},   {"cyan", {0, 1, 1, 1}},
               {"magenta", {1, 0, 1, 1}},       {"orange", {1, 0.65f, 0, 1}}};
  for (const auto& n : named)
    if (s == n.name) return out = n.color, true;
  if (s.size() != 7 && s.size() != 9) return false;
  if (s[0] != '#') return false;
  char* end = nullptr;
  unsigned long v = std::strtoul(s.c_str() + 1, &end, 16);
  if (*end) return false;
  if (s.size() == 7) v = v << 8 | 0xff;
  out = {static_cast<float>(v >> 24 & 0xff) / 255.0f, static_cast<float>(v >> 16 & 0xff) / 255.0f,
         static_cast<float>(v >> 8 & 0xff) / 255.0f, static_cast<float>(v & 0xff) / 255.0f};
  return true;
}

SDL_Color toSdl(Color c) {
  auto b = [](float f) { return static_cast<Uint8>(math::Clamp01(f) * 255.0f + 0.5f); };
  return {b(c.r), b(c.g), b(c.b), b(c.a)};
}

// The runs of each line, rendered side by side, lines wrapped at wrapWidth (0: only at "\n").
SDL_Surface* renderRichLines(TTF_Font* font, const std::vector<TextRun>& runs, int wrapWidth) {
  struct Piece {
    SDL_Surface* surface;
    int line;
  };
  auto measure = [font](std::string_view text) {
    int w = 0, h = 0;
    TTF_SizeUTF8(font, std::string(text).c_str(), &w, &h);
    return w;
  };
  const RichLines lines = WrapRichText(runs, wrapWidth, measure);
  std::vector<Piece> pieces;
  for (size_t i = 0; i < lines.size(); ++i)
    for (const TextRun& run : lines[i])
      pieces.push_back(
          {TTF_RenderUTF8_Blended(font, run.text.c_str(), toSdl(run.color)), static_cast<int>(i)});
  const int line = static_cast<int>(lines.size()) - 1;
  int lineSkip = TTF_FontLineSkip(font);
  std::vector<int> widths(static_cast<size_t>(line) + 1, 0);
  for (auto& p : pieces)
    if (p.surface) widths[static_cast<size_t>(p.line)] += p.surface->w;
  int width = 0;
  for (int w : widths) width = std::max(width, w);
  int height = (line + 1) * lineSkip;
  SDL_Surface* out =
      width > 0 ? SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888) : nullptr;
  std::vector<int> x(widths.size(), 0);
  for (auto& p : pieces) {
    if (!p.surface) continue;
    if (out) {
      SDL_SetSurfaceBlendMode(p.surface, SDL_BLENDMODE_NONE);
      SDL_Rect dst{x[static_cast<size_t>(p.line)], p.line * lineSkip, p.surface->w, p.surface->h};
      SDL_BlitSurface(p.surface, nullptr, out, &dst);
      x[static_cast<size_t>(p.line)] += p.surface->w;
    }
    SDL_FreeSurface(p.surface);
  }
  return out;
}

}  // namespace

std::vector<TextRun> ParseRichText(const std::string& s) {
  std::vector<TextRun> runs;
  std::vector<Color> stack{Color::white()};
  std::string current;
  auto flush = [&] {
    if (!current.empty()) runs.push_back({current, stack.back()});
    current.clear();
  };
  size_t i = 0;
  while (i < s.size()) {
    if (s.compare(i, 7, "<color=") == 0) {
      size_t close = s.find('>', i);
      Color c;
      if (close != std::string::npos && parseColor(s.substr(i + 7, close - i - 7), c)) {
        flush();
        stack.push_back(c);
        i = close + 1;
        continue;
      }
    } else if (s.compare(i, 8, "</color>") == 0 && stack.size() > 1) {
      flush();
      stack.pop_back();
      i += 8;
      continue;
    }
    current += s[i++];
  }
  flush();
  return runs;
}

TextLabel::TextLabel() : font_(Font::Default(kDefaultSize)) {}
TextLabel::~TextLabel() = default;

void TextLabel::setText(std::string utf8) {
  if (utf8 == text_) return;
  text_ = std::move(utf8);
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
  dirty_ = true;
}

void TextLabel::setRichText(bool on) {
  if (on == richText_) return;
  richText_ = on;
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

void TextLabel::refresh() {
  if (!dirty_) return;
  dirty_ = false;
  size_ = {};
  if (text_.empty()) {
    texture_.reset();
    return;
  }
  SDL_Surface* s = richText_ ? renderRichLines(font_->handle(), ParseRichText(text_), wrapWidth_)
                             : TTF_RenderUTF8_Blended_Wrapped(font_->handle(), text_.c_str(),
                                                              SDL_Color{255, 255, 255, 255},
                                                              static_cast<Uint32>(std::max(wrapWidth_, 0)));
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
