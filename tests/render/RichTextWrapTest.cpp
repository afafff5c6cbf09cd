#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "platform/render/Font.h"
#include "platform/render/RichTextWrap.h"
#include "platform/render/TextLabel.h"

namespace quarnel::render {
namespace {

const Color kRed{1, 0, 0, 1};

// Ten pixels a character, so the breaks are known.
int TenPerCharacter(std::string_view text) {
  int chars = 0;
  for (unsigned char c : text) chars += (c & 0xc0) != 0x80;
  return chars * 10;
}

std::string Describe(const RichTextLayout& layout) {
  std::string out;
  size_t piece = 0;
  for (int line = 0; line < layout.lineCount(); ++line) {
    out += "|";
    for (; piece < layout.pieces().size() && layout.pieces()[piece].line == line; ++piece) {
      const auto& p = layout.pieces()[piece];
      out += (p.color == kRed ? "r:" : "w:") + std::string(layout.text(p)) + ";";
    }
  }
  return out;
}

std::string LaidOut(const char* text, int wrap) {
  RichTextLayout layout;
  layout.layout(text, wrap, TenPerCharacter);
  return Describe(layout);
}

TEST(RichTextWrap, BreaksLikePlainTextAndKeepsColoursAcrossBreaks) {
  struct Case {
    const char* text;
    int wrap;
    const char* lines;
  } cases[] = {
      {"aaa bbb ccc", 70, "|w:aaa bbb;|w:ccc;"},
      {"aaa bbb ccc", 0, "|w:aaa bbb ccc;"},
      {"ab cd\nef", 0, "|w:ab cd;|w:ef;"},
      {"a\n\nb", 100, "|w:a;||w:b;"},
      // The red tag opens on the first line and closes on the second.
      {"ab <color=red>cd ef gh</color> ij", 60, "|w:ab ;r:cd;|r:ef gh;|w:ij;"},
      // Spaces at a break go; a line never starts with them.
      {"aaa    bbb", 50, "|w:aaa;|w:bbb;"},
      {"<color=red>aa</color> <color=red>bb</color>", 40, "|r:aa;|r:bb;"},
      // Runs of one colour on one line are drawn as one piece.
      {"ab <color=white>cd</color> ef", 0, "|w:ab cd ef;"},
      // A word wider than the line is cut between characters, never inside one.
      {"abcdefgh", 30, "|w:abc;|w:def;|w:gh;"},
      {"x жжжжж", 20, "|w:x;|w:жж;|w:жж;|w:ж;"},
      {"ab", 5, "|w:a;|w:b;"},
  };
  for (const Case& c : cases) EXPECT_EQ(LaidOut(c.text, c.wrap), c.lines) << c.text << " at " << c.wrap;
}

// Kept whole, a word wider than the line takes a line of its own and the layout reports it as wider than
// the wrap width; plain text reads tags as text.
TEST(RichTextWrap, WordsKeptWholeAndPlainTextWithTheirWidestLine) {
  struct Case {
    const char* text;
    int wrap;
    LineRules rules;
    const char* lines;
    int width;
  } cases[] = {
      {"abcdefgh", 30, {true, false}, "|w:abcdefgh;", 80},
      {"x жжжжж y", 20, {true, false}, "|w:x;|w:жжжжж;|w:y;", 50},
      {"aaa bbb ccc", 70, {true, false}, "|w:aaa bbb;|w:ccc;", 70},
      {"abcdefgh", 30, {true, true}, "|w:abc;|w:def;|w:gh;", 30},
      {"<color=red>ab</color>", 0, {false, true}, "|w:<color=red>ab</color>;", 210},
  };
  for (const Case& c : cases) {
    RichTextLayout layout;
    layout.layout(c.text, c.wrap, TenPerCharacter, c.rules);
    EXPECT_EQ(Describe(layout), c.lines) << c.text << " at " << c.wrap;
    EXPECT_EQ(layout.width(), c.width) << c.text << " at " << c.wrap;
  }
}

TEST(RichTextWrap, ALayoutReusedForAnotherTextKeepsNothingOfTheFirst) {
  RichTextLayout layout;
  layout.layout("<color=red>aaa bbb ccc ddd</color>\n\nx", 40, TenPerCharacter);
  layout.layout("ab cd", 0, TenPerCharacter);
  EXPECT_EQ(Describe(layout), "|w:ab cd;");
  EXPECT_EQ(layout.cString(layout.pieces()[0]), std::string("ab cd"));
}

// The reported range is exact: its ends give the same lines, one pixel past either end gives others.
TEST(RichTextWrap, SameLinesRangeEndsWhereTheLinesChange) {
  struct Case {
    const char* text;
    int wrap;
    int min, max;
  } cases[] = {
      // Widest line 70; "ccc" joins it at 110.
      {"aaa bbb ccc", 70, 70, 109},
      {"aaa bbb ccc", 110, 110, INT_MAX},
      // No break at all: any width from the widest word up, however wide.
      {"125", 200, 30, INT_MAX},
      {"a\n\nbb", 100, 20, INT_MAX},
      // A cut word: the head fits from 30 and a fourth character would fit at 40.
      {"abcdefgh", 30, 30, 39},
      {"x жжжжж", 20, 20, 29},
      {"ab <color=red>cd ef gh</color> ij", 60, 50, 79},
      // Spaces count where they stay and not where the line breaks.
      {"aaa    bbb", 50, 30, 99},
      // Only "\n" breaks; any positive width may break somewhere.
      {"ab cd\nef", 0, INT_MIN, 0},
  };
  for (const Case& c : cases) {
    RichTextLayout layout;
    layout.layout(c.text, c.wrap, TenPerCharacter);
    const WrapWidthRange range = layout.sameLines();
    EXPECT_EQ(range.min, c.min) << c.text << " at " << c.wrap;
    EXPECT_EQ(range.max, c.max) << c.text << " at " << c.wrap;
    const std::string lines = Describe(layout);
    EXPECT_EQ(LaidOut(c.text, range.min == INT_MIN ? -5 : range.min), lines) << c.text;
    if (range.max != INT_MAX) {
      EXPECT_EQ(LaidOut(c.text, range.max), lines) << c.text;
      EXPECT_NE(LaidOut(c.text, range.max + 1), lines) << c.text;
    }
    if (range.min > 1) {
      EXPECT_NE(LaidOut(c.text, range.min - 1), lines) << c.text;
    }
  }
}

TEST(RichTextWrap, RichLabelsWrapAtTheirWidthAsPlainOnesDo) {
  const std::string words = "The quick brown fox jumps over the lazy dog and runs far away";
  for (bool rich : {false, true}) {
    TextLabel label;
    label.setFont(Font::Default(20));
    label.setRichText(rich);
    label.setText(rich ? "The quick <color=red>brown fox jumps over the lazy</color> dog and runs far away"
                       : words);
    EXPECT_EQ(label.size().y, static_cast<float>(label.font().lineHeight()))
        << "rich " << rich << ": no wrap width, one line";
    label.setWrapWidth(150);
    const Vector2 wrapped = label.size();
    EXPECT_LE(wrapped.x, 150.0f) << "rich " << rich;
    EXPECT_GE(wrapped.y, 3.0f * static_cast<float>(label.font().lineHeight())) << "rich " << rich;
  }
}

// A label keeps its drawing while nothing drawn changes and draws again when anything does; either way it
// ends as a new label with the same settings would be.
TEST(TextLabelCache, DrawsAgainExactlyWhenTheDrawingChanges) {
  struct Settings {
    std::string text = "The quick brown fox jumps over the lazy dog";
    int fontSize = 20;
    int wrap = 150;
    bool rich = true;
  };
  struct Case {
    const char* name;
    std::function<void(Settings&)> change;
    bool drawsAgain;
  } cases[] = {
      {"nothing: every setting passed again", [](Settings&) {}, false},
      {"other text of the same length", [](Settings& s) { s.text[4] = 'x'; }, true},
      {"a width that breaks the lines elsewhere", [](Settings& s) { s.wrap = 60; }, true},
      {"a width wide enough for one line", [](Settings& s) { s.wrap = 2000; }, true},
      {"a larger font", [](Settings& s) { s.fontSize = 30; }, true},
      {"rich text off", [](Settings& s) { s.rich = false; }, true},
      {"a colour tag", [](Settings& s) { s.text = "The quick <color=red>brown</color> fox"; }, true},
  };
  auto apply = [](TextLabel& label, const Settings& s) {
    label.setFont(Font::Default(s.fontSize));
    label.setRichText(s.rich);
    label.setWrapWidth(s.wrap);
    label.setText(s.text);
  };
  for (const Case& c : cases) {
    Settings settings;
    TextLabel label;
    apply(label, settings);
    label.size();
    const auto before = label.layouts();
    c.change(settings);
    apply(label, settings);
    const Vector2 size = label.size();
    EXPECT_EQ(label.layouts() != before, c.drawsAgain) << c.name;
    TextLabel fresh;
    apply(fresh, settings);
    EXPECT_EQ(size, fresh.size()) << c.name;
  }
}

// A damage number's box shrinks or grows every frame while its text stays on one line.
TEST(TextLabelCache, AShortTextKeepsItsDrawingWhileItsBoxScales) {
  TextLabel label;
  label.setFont(Font::Default(20));
  label.setRichText(true);
  label.setText("<color=red>125</color>");
  label.setWrapWidth(200);
  const Vector2 size = label.size();
  const auto layouts = label.layouts();
  for (int width = 200; width >= static_cast<int>(size.x) + 2; --width) {
    label.setWrapWidth(width);
    EXPECT_EQ(label.size(), size) << width;
  }
  EXPECT_EQ(label.layouts(), layouts);
  label.setWrapWidth(static_cast<int>(size.x) / 2);
  EXPECT_GT(label.size().y, size.y) << "too narrow: the number breaks";
  EXPECT_EQ(label.layouts(), layouts + 1);
}

}  // namespace
}  // namespace quarnel::render
