/*
 * Turns UTF-8 text into glyph metrics and atlas bitmaps through SDL_ttf. Text is decoded a
 * character at a time by NextCharacter, and MeasureRun adds up the metrics that glyph() keeps per
 * font. drawnGlyph() goes further: it renders the glyph, trims it to its ink and places the
 * coverage in the shared GlyphAtlas. Each entry is stamped with the atlas generation, so emptying
 * the atlas makes its glyphs draw again on their next use. The const methods write to these caches
 * without a lock.
 */
#include "platform/render/Font.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <map>
#include <utility>

#include "platform/core/Error.h"
#include "platform/render/GlyphAtlas.h"

namespace quarnel::render {
namespace {

void ensureTtf() {
  if (!TTF_WasInit() && TTF_Init() != 0)
    throw Error(std::string("Could not start the font renderer: ") + TTF_GetError());
}

constexpr char32_t kReplacement = 0xFFFD;

}  // namespace

// Needs at < utf8.size(), as the lead byte is read unchecked. The bytes E2 82 AC have length 3:
// the lead keeps 0x2, the next byte makes it 0x82 and the last 0x20AC.
char32_t NextCharacter(std::string_view utf8, size_t& at) {
  const auto byte = [&](size_t i) { return static_cast<unsigned char>(utf8[i]); };
  const unsigned char lead = byte(at);
  const int length = lead < 0x80             ? 1
                     : (lead & 0xE0) == 0xC0 ? 2
                     : (lead & 0xF0) == 0xE0 ? 3
                     : (lead & 0xF8) == 0xF0 ? 4
                                             : 0;
  // A stray continuation byte or a sequence cut off by the end uses up one byte, so callers' loops
  // still advance.
  if (length == 0 || at + static_cast<size_t>(length) > utf8.size()) {
    ++at;
    return kReplacement;
  }
  char32_t c = length == 1 ? lead : lead & (0x7F >> length);
  for (int k = 1; k < length; ++k) {
    if ((byte(at + static_cast<size_t>(k)) & 0xC0) != 0x80) {
      // Skips the lead byte alone, so the byte that broke the sequence is read afresh: E2 41 42
      // gives U+FFFD, A, B.
      ++at;
      return kReplacement;
    }
    c = (c << 6) | (byte(at + static_cast<size_t>(k)) & 0x3F);
  }
  at += static_cast<size_t>(length);
  return c;
}

// A single glyph with advance 10, minX -2 and maxX 9 gives left -2, right 9 and pen 10, hence
// start 2 and width 12.
RunExtent MeasureRun(const Font& font, std::string_view utf8) {
  int pen = 0, left = 0, right = 0;
  for (size_t at = 0; at < utf8.size();) {
    const Glyph& g = font.glyph(NextCharacter(utf8, at));
    left = std::min(left, pen + g.minX);
    right = std::max(right, pen + g.maxX);
    pen += g.advance;
  }
  return {-left, std::max(right, pen) - left};
}

Font::~Font() {
  if (font_ && TTF_WasInit()) TTF_CloseFont(font_);
}

const char* Font::DefaultPath() {
  return "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
}

std::shared_ptr<Font> Font::Load(const std::string& path, int pixelSize) {
  // Weak pointers let a font close with its last user; the expired entry stays until the next load
  // of that key replaces it.
  static std::map<std::pair<std::string, int>, std::weak_ptr<Font>> cache;
  auto key = std::make_pair(path, pixelSize);
  if (auto it = cache.find(key); it != cache.end())
    if (auto f = it->second.lock()) return f;
  ensureTtf();
  TTF_Font* f = TTF_OpenFont(path.c_str(), pixelSize);
  if (!f)
    throw Error("Could not open the font " + path + ": " + TTF_GetError(),
                "the fonts-dejavu-core package provides the default font");
  // The constructor is private, so make_shared could not call it.
  std::shared_ptr<Font> font(new Font(f, pixelSize));
  cache[key] = font;
  return font;
}

// Text is fitted size by size every time it changes: the common sizes are found without a path to compare.
std::shared_ptr<Font> Font::Default(int pixelSize) {
  static std::vector<std::weak_ptr<Font>> bySize(256);
  if (pixelSize < 0 || pixelSize >= static_cast<int>(bySize.size())) return Load(DefaultPath(), pixelSize);
  std::weak_ptr<Font>& known = bySize[static_cast<size_t>(pixelSize)];
  if (std::shared_ptr<Font> font = known.lock()) return font;
  std::shared_ptr<Font> font = Load(DefaultPath(), pixelSize);
  known = font;
  return font;
}

int Font::lineHeight() const {
  return TTF_FontLineSkip(font_);
}

void Font::measure(const std::string& utf8, int& width, int& height) const {
  width = height = 0;
  if (utf8.empty()) return;
  width = this->width(utf8);
  height = TTF_FontHeight(font_);
}

int Font::width(std::string_view utf8) const {
  return MeasureRun(*this, utf8).width;
}

const Glyph& Font::glyph(char32_t character) const {
  // References into an unordered_map survive later insertions, so callers may keep the returned
  // glyph while others are added.
  auto [it, added] = glyphs_.try_emplace(character);
  Glyph& g = it->second;
  if (added) {
    int minY = 0, maxY = 0;
    if (TTF_GlyphMetrics32(font_, character, &g.minX, &g.maxX, &minY, &maxY, &g.advance) != 0) g = {};
  }
  return g;
}

const Glyph& Font::drawnGlyph(char32_t character) const {
  const Glyph& metrics = glyph(character);
  GlyphAtlas& atlas = GlyphAtlas::Shared();
  if (metrics.atlasGeneration == atlas.generation()) return metrics;
  Glyph& g = glyphs_[character];
  // Stamped before drawing: a glyph that fails or has no ink counts as drawn with size 0 and is
  // not rendered on every call.
  g.width = g.height = 0;
  g.atlasGeneration = atlas.generation();
  SDL_Surface* s = TTF_RenderGlyph32_Blended(font_, character, SDL_Color{255, 255, 255, 255});
  if (!s) return g;
  // The inked part of the drawn glyph only; its alpha is the coverage.
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(s);
  if (!argb) return g;
  const auto alpha = [&](int x, int y) {
    const auto* row = static_cast<const Uint8*>(argb->pixels) + static_cast<ptrdiff_t>(y) * argb->pitch;
    return static_cast<std::uint8_t>(reinterpret_cast<const Uint32*>(row)[x] >> 24);
  };
  // The box starts inside out, so a glyph without ink leaves x1 at -1 and skips the atlas.
  int x0 = argb->w, y0 = argb->h, x1 = -1, y1 = -1;
  for (int y = 0; y < argb->h; ++y)
    for (int x = 0; x < argb->w; ++x)
      if (alpha(x, y)) {
        x0 = std::min(x0, x);
        x1 = std::max(x1, x);
        y0 = std::min(y0, y);
        y1 = std::max(y1, y);
      }
  if (x1 >= x0) {
    const int w = x1 - x0 + 1, h = y1 - y0 + 1;
    coverage_.resize(static_cast<size_t>(w) * static_cast<size_t>(h));
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) coverage_[static_cast<size_t>(y * w + x)] = alpha(x0 + x, y0 + y);
    // With minX -2 and ink from column 0, bitmapX is -2; with minX 3 and ink from column 3, it is
    // 3.
    if (atlas.add(w, h, coverage_.data(), w, g.atlasX, g.atlasY)) {
      // The surface of a glyph drawn alone starts at its ink when that reaches left of the pen.
      g.bitmapX = std::min(g.minX, 0) + x0;
      g.bitmapY = y0;
      g.width = w;
      g.height = h;
    }
    // Read again because add() may have emptied the atlas and raised the generation; the earlier
    // stamp would void the place just given.
    g.atlasGeneration = atlas.generation();
  }
  SDL_FreeSurface(argb);
  return g;
}

}  // namespace quarnel::render
