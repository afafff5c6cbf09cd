#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string>

#include "platform/render/Draw2D.h"
#include "platform/render/Font.h"
#include "platform/render/GlyphAtlas.h"
#include "platform/render/TextLabel.h"
#include "platform/render/Texture.h"
#include "tests/render/HeadlessGl.h"

namespace quarnel::render::test {
namespace {

class TextAtlas : public HeadlessGl {
 protected:
  // The label in white on black with its lower-left corner at (4, 4); the screen as drawn.
  Image DrawAlone(TextLabel& label) {
    Draw2D draw;
    draw.begin(kWidth, kHeight);
    draw.rect({0, 0, kWidth, kHeight}, {0, 0, 0, 1});
    draw.text(label, {4, 4});
    draw.flush();
    return CaptureScreen();
  }
};

// Glyphs cut from the atlas land where the font renderer puts them when it draws the whole line: every pixel
// of its own image of the text, English and Russian, at small and large sizes, with glyphs that reach left of
// their pen position ("j", "T") and past their advance ("V").
TEST_F(TextAtlas, TextLooksAsTheFontRenderersOwnImageOfIt) {
  const struct {
    const char* text;
    int size;
  } cases[] = {
      {"Wave 3/10", 20}, {"Настройки", 17}, {"jump AV Te", 12}, {"Ёж, ЙЦУК щ", 23}, {"Язык", 31},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    TextLabel label;
    label.setFont(Font::Default(c.size));
    label.setText(c.text);
    const Image screen = DrawAlone(label);
    SDL_Surface* own = TTF_RenderUTF8_Blended(label.font().handle(), c.text, {255, 255, 255, 255});
    ASSERT_NE(own, nullptr);
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(own, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(own);
    ASSERT_NE(argb, nullptr);
    EXPECT_EQ(label.size().x, static_cast<float>(argb->w));
    const int rows = std::min(argb->h, static_cast<int>(label.size().y));
    int differing = 0, inked = 0;
    for (int row = 0; row < rows; ++row)
      for (int x = 0; x < argb->w; ++x) {
        const auto* line =
            static_cast<const Uint8*>(argb->pixels) + static_cast<ptrdiff_t>(row) * argb->pitch;
        const int expected = static_cast<int>(reinterpret_cast<const Uint32*>(line)[x] >> 24);
        const int drawn = static_cast<int>(
            PixelAt(screen, 4 + x, 4 + static_cast<int>(label.size().y) - 1 - row).r * 255 + 0.5f);
        if (expected > 0) ++inked;
        if (std::abs(drawn - expected) > 2) ++differing;
      }
    SDL_FreeSurface(argb);
    EXPECT_GT(inked, 50);
    EXPECT_EQ(differing, 0);
  }
}

// Filling the 2D lists sends nothing to GL: glyphs seen for the first time reach the atlas texture in one
// upload when the frame's drawing begins, glyphs it holds need none, and a label whose text changed is laid
// out and drawn anew from them.
TEST_F(TextAtlas, NewGlyphsReachTheAtlasInOneUploadBeforeTheFrameDraws) {
  GlyphAtlas& atlas = GlyphAtlas::Shared();
  TextLabel first, second;
  first.setFont(Font::Default(27));  // a size no other test draws: all its glyphs are new
  second.setFont(Font::Default(27));
  first.setText("αβγ");
  second.setText("δεζ");
  const std::uint64_t before = atlas.uploads();
  Draw2D draw;
  draw.begin(kWidth, kHeight);
  draw.text(first, {4, 4});
  draw.text(second, {4, 60});
  EXPECT_EQ(atlas.uploads(), before) << "nothing is sent while the lists fill";
  draw.flush();
  EXPECT_EQ(atlas.uploads(), before + 1) << "two labels' new glyphs in one upload";
  const Image frame = DrawAlone(first);
  EXPECT_EQ(atlas.uploads(), before + 1) << "glyphs the atlas holds are not sent again";

  const std::uint64_t layouts = first.layouts();
  first.setText("βα");
  const Image changed = DrawAlone(first);
  EXPECT_EQ(first.layouts(), layouts + 1);
  EXPECT_EQ(atlas.uploads(), before + 1);
  int differing = 0;
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 80; ++x)
      if (std::abs(PixelAt(frame, x, y).r - PixelAt(changed, x, y).r) > 0.2f) ++differing;
  EXPECT_GT(differing, 30) << "the new text is drawn";
}

// Plain quads, turned or not, sample the atlas's white block: they draw in one batch with the text among
// them, in exactly their own colours; only a quad of another texture starts a new batch.
TEST_F(TextAtlas, PlainQuadsAndTextDrawAsOneBatchInTheirOwnColours) {
  TextLabel label;
  label.setFont(Font::Default(20));
  label.setText("Wave 3");
  const Color red{1, 0, 0, 1}, blue{0, 0, 1, 1}, grey{0.5f, 0.5f, 0.5f, 1};
  const Texture2D texture(1, 1, TextureFormat::RGBA8, std::array<std::uint8_t, 4>{255, 255, 0, 255}.data());
  const struct {
    bool textured;
    int drawCalls;
  } cases[] = {{false, 1}, {true, 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.textured ? "a textured quad between" : "plain quads and text");
    Draw2D draw;
    draw.begin(kWidth, kHeight);
    draw.rect({0, 0, kWidth, kHeight}, grey);
    draw.text(label, {4, 40});
    draw.rect({0, 0, 10, 10}, red);
    if (c.textured) draw.image({30, 0, 10, 10}, texture);
    draw.text(label, {4, 70});
    draw.image({Vector2{10, 0}, Vector2{10, 10}, Vector2{20, 10}, Vector2{20, 0}}, nullptr, blue);
    draw.rect({20, 0, 10, 10}, {0, 1, 0, 0.5f});
    draw.flush();
    EXPECT_EQ(draw.lastDrawCalls(), c.drawCalls);
    const Image screen = CaptureScreen();
    EXPECT_TRUE(ColorNear(PixelAt(screen, 5, 5), red, 0.002f));
    EXPECT_TRUE(ColorNear(PixelAt(screen, 15, 5), blue, 0.002f));
    EXPECT_TRUE(ColorNear(PixelAt(screen, 25, 5), {0.25f, 0.75f, 0.25f, 1}, 0.005f)) << "blended over grey";
    EXPECT_TRUE(ColorNear(PixelAt(screen, 35, 5), c.textured ? Color{1, 1, 0, 1} : grey, 0.002f));
    EXPECT_TRUE(ColorNear(PixelAt(screen, kWidth - 2, kHeight - 2), grey, 0.002f));
  }
}

}  // namespace
}  // namespace quarnel::render::test
