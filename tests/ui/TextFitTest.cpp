#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "platform/render/Draw2D.h"
#include "platform/render/Font.h"
#include "platform/render/RichTextWrap.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextFit.h"
#include "tests/ui/UiFixture.h"

namespace quarnel::ui {
namespace {

std::vector<std::string> Words(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

struct Drawn {
  std::vector<std::string> lines;
  int width = 0, height = 0;
};

// The text as a label draws it with the chosen fit: its lines, widest line and height.
Drawn LayOut(const std::string& text, const TextFit& fit, int boxWidth) {
  auto font = render::Font::Default(fit.pixels);
  render::RichTextLayout layout;
  std::string scratch;
  layout.layout(text, boxWidth,
                [&](std::string_view piece) {
                  scratch.assign(piece);
                  int w = 0, h = 0;
                  font->measure(scratch, w, h);
                  return w;
                },
                {true, fit.cutLongWords});
  Drawn out;
  out.lines.assign(static_cast<size_t>(layout.lineCount()), "");
  for (const auto& piece : layout.pieces()) out.lines[static_cast<size_t>(piece.line)] += layout.text(piece);
  out.width = layout.width();
  out.height = (layout.lineCount() - 1) * font->lineHeight() + fit.pixels;
  return out;
}

// Every size between the largest and the smallest is tried: the chosen one is the largest that fits, its
// lines break only between words and stay inside the box.
TEST(TextFit, ChoosesTheLargestSizeWhoseWordsStayWholeInsideTheBox) {
  struct Case {
    const char* name;
    std::string text;
    Vector2 box;
    bool shrinks, wraps;
  } cases[] = {
      {"English fits as it is", "Fire rate", {150, 30}, false, false},
      {"a long Russian word shrinks rather than break", "Скорострельность", {150, 30}, true, false},
      {"a stat name in a bonus row", "Критический урон", {140, 30}, true, false},
      {"wraps between words when the box is tall enough", "Время перезарядки навыка", {200, 90}, false, true},
      {"shrinks and wraps", "Увеличивает скорострельность всего оружия", {190, 60}, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TextFitter fitter;
    const TextFit fit = fitter.Fit(c.text, true, c.box, 24, 12);
    ASSERT_TRUE(fit.fits);
    EXPECT_FALSE(fit.cutLongWords);
    EXPECT_EQ(fit.pixels < 24, c.shrinks) << fit.pixels;
    EXPECT_GE(fit.pixels, 12);
    const Drawn drawn = LayOut(c.text, fit, static_cast<int>(c.box.x));
    EXPECT_EQ(drawn.lines.size() > 1, c.wraps) << drawn.lines.size() << " lines";
    EXPECT_LE(drawn.width, c.box.x);
    EXPECT_LE(drawn.height, c.box.y) << "the lines, one line skip apart, stay in the box";
    std::vector<std::string> words;
    for (const std::string& line : drawn.lines)
      for (const std::string& w : Words(line)) words.push_back(w);
    EXPECT_EQ(words, Words(c.text)) << "no word is cut";
    if (fit.pixels < 24) {
      const TextFit larger{fit.pixels + 1, false, true};
      const Drawn next = LayOut(c.text, larger, static_cast<int>(c.box.x));
      EXPECT_TRUE(next.width > c.box.x || next.height > c.box.y) << "one pixel larger would not fit";
    }
  }
}

// A word that does not fit even at the smallest size: drawn at that size, cut between characters only
// then, and the label is cut to its box. A text with too many lines for the box keeps its words whole.
TEST(TextFit, AtTheSmallestSizeOnlyAWordWiderThanTheBoxIsCut) {
  struct Case {
    const char* name;
    std::string text;
    Vector2 box;
    bool cut;
  } cases[] = {
      {"one Russian word in a tiny box", "Скорострельность", {60, 30}, true},
      {"too many lines", "Урон Крит Лут Здоровье Скорострельность Навык", {130, 20}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TextFitter fitter;
    const TextFit fit = fitter.Fit(c.text, true, c.box, 24, 12);
    EXPECT_FALSE(fit.fits);
    EXPECT_EQ(fit.pixels, 12);
    EXPECT_EQ(fit.cutLongWords, c.cut);
    const Drawn drawn = LayOut(c.text, fit, static_cast<int>(c.box.x));
    EXPECT_LE(drawn.width, c.box.x) << "a cut word stays inside the box's width";
  }
}

class LabelFit : public testing::UiFixture {
 protected:
  void Draw() {
    render::Draw2D draw;
    draw.begin(800, 600);
    ui().Draw(draw);
  }
};

// The label chooses its size in screen pixels: the canvas scale enlarges both the box and the bounds.
TEST_F(LabelFit, ALabelDrawsItsTextAtTheBestFitOfItsBoxOnTheScreen) {
  Canvas& page = MakeCanvas("Page", 0, 2);
  Label& label = MakeRect("Stat", page.object(), {0, 0}, {150, 30}).object().AddComponent<Label>();
  label.SetText("Fire rate");
  Draw();
  EXPECT_EQ(label.drawnFit().pixels, 48) << "fits at its own size, doubled by the canvas";
  label.SetText("Скорострельность");
  Draw();
  EXPECT_LT(label.drawnFit().pixels, 48);
  EXPECT_GE(label.drawnFit().pixels, 24);
  EXPECT_TRUE(label.drawnFit().fits);
  label.SetMinFontSize(24);
  Draw();
  EXPECT_EQ(label.drawnFit().pixels, 48) << "no room to shrink: the label keeps its size";
  EXPECT_FALSE(label.drawnFit().fits);
}

// A window opening from half its size: its texts keep the size and lines they have at full size.
TEST_F(LabelFit, AScaleAnimationNeitherRefitsNorRewrapsTheText) {
  Canvas& page = MakeCanvas("Page");
  RectTransform& window = MakeRect("Window", page.object(), {0, 0}, {400, 200});
  Label& label = MakeRect("Description", window.object(), {0, 0}, {190, 60}).object().AddComponent<Label>();
  label.SetText("Увеличивает скорострельность всего оружия");
  Draw();
  const TextFit full = label.drawnFit();
  ASSERT_TRUE(full.fits);
  for (const float scale : {0.5f, 0.9f}) {
    window.object().transform().SetLocalScale({scale, scale, 1});
    Draw();
    EXPECT_EQ(label.drawnFit().pixels, full.pixels) << scale;
    EXPECT_TRUE(label.drawnFit().fits) << scale;
  }
}

}  // namespace
}  // namespace quarnel::ui
