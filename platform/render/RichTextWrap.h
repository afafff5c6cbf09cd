#pragma once

#include <climits>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"

namespace quarnel::render {

// A piece of rich text in one colour; the text is a view into the string that was parsed.
struct TextRun {
  std::string_view text;
  Color color;
};

// Splits rich text into runs; <color=name> or <color=#rrggbb[aa]> ... </color> colour their text, white
// outside tags. Unknown tags stay text; without `tags` the whole text is one white run. colours is scratch
// for the open tags.
void ParseRichText(std::string_view utf8, std::vector<TextRun>& runs, std::vector<Color>& colours,
                   bool tags = true);
std::vector<TextRun> ParseRichText(std::string_view utf8);

// The wrap widths, both ends included, that break a text into the same lines.
struct WrapWidthRange {
  int min = INT_MIN;
  int max = INT_MAX;
  bool contains(int width) const { return width >= min && width <= max; }
};

// How a text is read and broken into lines.
struct LineRules {
  bool richText = true;
  // A word wider than the whole line is cut between characters; otherwise it stays whole on a line of
  // its own, wider than the wrap width.
  bool cutLongWords = true;
};

// Rich text broken into lines at "\n" and, when wrapWidth > 0, before a word that would pass wrapWidth
// pixels. Spaces at a break are dropped. Colours stay with their text across breaks. The buffers are kept
// from one layout to the next, so that a new layout allocates nothing once they have grown.
class RichTextLayout {
 public:
  using Measure = std::function<int(std::string_view)>;

  struct Piece {
    int line;
    Color color;
    size_t offset, length;  // into the layout's glyphs; each piece is followed by a '\0'
  };

  void layout(std::string_view utf8, int wrapWidth, const Measure& measureWidth, LineRules rules = {});

  int lineCount() const { return lineCount_; }
  // Pixel width of the widest line.
  int width() const { return widest_; }
  // In line order; neighbours on one line differ in colour. Valid, with their text, until the next layout.
  const std::vector<Piece>& pieces() const { return line_.pieces; }
  std::string_view text(const Piece& piece) const { return line_.text(piece); }
  const char* cString(const Piece& piece) const { return line_.glyphs.c_str() + piece.offset; }
  // Any wrap width in here gives these same lines.
  WrapWidthRange sameLines() const { return sameLines_; }

 private:
  struct PieceBuffer {
    std::string glyphs;
    std::vector<Piece> pieces;
    void clear();
    std::string_view text(const Piece& piece) const;
    void append(std::string_view text, Color color, int line);
  };

  void newLine();
  void space(std::string_view text, Color color);
  void word(std::string_view text, Color color);
  size_t fittingHead(std::string_view text);
  // Records that a wrap width of at least `width` chose the same as this one did (fits: the width passed).
  void narrow(int width, bool fits);

  std::vector<TextRun> runs_;
  std::vector<Color> colours_;
  PieceBuffer line_;
  PieceBuffer spaces_;  // wait for the next word on the same line, so that no line starts or ends in them
  const Measure* measure_ = nullptr;
  int wrap_ = 0;
  bool cutLongWords_ = true;
  int width_ = 0;  // of the line being filled
  int widest_ = 0;
  int lineCount_ = 0;
  WrapWidthRange sameLines_;
};

}  // namespace quarnel::render
