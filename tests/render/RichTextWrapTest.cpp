#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/render/Font.h"
#include "platform/render/RichTextWrap.h"
#include "platform/render/TextLabel.h"

namespace quarnel::render {
namespace {

const Color kWhite{1, 1, 1, 1};
const Color kRed{1, 0, 0, 1};

// Ten pixels a character, so the breaks are known.
int TenPerCharacter(std::string_view text) {
  int chars = 0;
  for (unsigned char c : text) chars += (c & 0xc0) != 0x80;
  return chars * 10;
}

std::string Describe(const RichLines& lines) {
  std::string out;
  for (const auto& line : lines) {
    out += "|";
    for (const auto& run : line) out += (run.color == kRed ? "r:" : "w:") + run.text + ";";
  }
  return out;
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
      // A word wider than the line is cut between characters, never inside one.
      {"abcdefgh", 30, "|w:abc;|w:def;|w:gh;"},
      {"x жжжжж", 20, "|w:x;|w:жж;|w:жж;|w:ж;"},
      {"ab", 5, "|w:a;|w:b;"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Describe(WrapRichText(ParseRichText(c.text), c.wrap, TenPerCharacter)), c.lines)
        << c.text << " at " << c.wrap;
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

}  // namespace
}  // namespace quarnel::render
