#include "platform/render/Font.h"

#include <SDL_ttf.h>

#include <map>
#include <utility>

#include "platform/core/Error.h"

namespace quarnel::render {
namespace {

void ensureTtf() {
  if (!TTF_WasInit() && TTF_Init() != 0)
    throw Error(std::string("Could not start the font renderer: ") + TTF_GetError());
}

}  // namespace

Font::~Font() {
  if (font_ && TTF_WasInit()) TTF_CloseFont(font_);
}

const char* Font::DefaultPath() {
  return "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
}

std::shared_ptr<Font> Font::Load(const std::string& path, int pixelSize) {
  static std::map<std::pair<std::string, int>, std::weak_ptr<Font>> cache;
  auto key = std::make_pair(path, pixelSize);
  if (auto it = cache.find(key); it != cache.end())
    if (auto f = it->second.lock()) return f;
  ensureTtf();
  TTF_Font* f = TTF_OpenFont(path.c_str(), pixelSize);
  if (!f)
    throw Error("Could not open the font " + path + ": " + TTF_GetError(),
                "the fonts-dejavu-core package provides the default font");
  std::shared_ptr<Font> font(new Font(f, pixelSize));
  cache[key] = font;
  return font;
}

std::shared_ptr<Font> Font::Default(int pixelSize) {
  return Load(DefaultPath(), pixelSize);
}

int Font::lineHeight() const {
  return TTF_FontLineSkip(font_);
}

void Font::measure(const std::string& utf8, int& width, int& height) const {
  width = height = 0;
  if (utf8.empty()) return;
  TTF_SizeUTF8(font_, utf8.c_str(), &width, &height);
}

}  // namespace quarnel::render
