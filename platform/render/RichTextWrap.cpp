/*
 * Turns text with optional colour tags into coloured pieces placed on wrapped lines. Parsing
 * splits the source into runs of one colour; layout walks those runs, holding back blanks until a
 * word follows and letting each word decide whether it stays on the line or opens a new one. Every
 * width test also narrows the range of wrap widths that would give the same lines. The runs are
 * views of the caller's text, while the pieces copy their characters into a buffer of their own.
 */
#include "platform/render/RichTextWrap.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace quarnel::render {
namespace {

bool parseColor(std::string_view s, Color& out) {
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
  // The view need not end in '\0', which strtoul needs: up to eight digits are copied and the
  // zeroed ninth byte ends them.
  char hex[9] = {};
  std::memcpy(hex, s.data() + 1, s.size() - 1);
  char* end = nullptr;
  unsigned long v = std::strtoul(hex, &end, 16);
  if (*end) return false;
  // Six digits get full alpha: "#ff8000" becomes 0xff8000ff, so both forms unpack alike.
  if (s.size() == 7) v = v << 8 | 0xff;
  out = {static_cast<float>(v >> 24 & 0xff) / 255.0f, static_cast<float>(v >> 16 & 0xff) / 255.0f,
         static_cast<float>(v >> 8 & 0xff) / 255.0f, static_cast<float>(v & 0xff) / 255.0f};
  return true;
}

// A stray continuation byte counts as one, so a walk over malformed text still advances.
size_t codePointLength(unsigned char lead) {
  if (lead >= 0xf0) return 4;
  if (lead >= 0xe0) return 3;
  if (lead >= 0xc0) return 2;
  return 1;
}

}  // namespace

void ParseRichText(std::string_view s, std::vector<TextRun>& runs, std::vector<Color>& colours, bool tags) {
  runs.clear();
  // The stack's bottom is white and is never popped, so back() is valid throughout.
  colours.assign(1, Color::white());
  if (!tags) {
    if (!s.empty()) runs.push_back({s, colours.back()});
    return;
  }
  // Text between two tags is one stretch of the source, so a run is a view of it.
  size_t start = 0;
  auto flush = [&](size_t end) {
    if (end > start) runs.push_back({s.substr(start, end - start), colours.back()});
  };
  size_t i = 0;
  while (i < s.size()) {
    if (s.compare(i, 7, "<color=") == 0) {
      size_t close = s.find('>', i);
      Color c;
      if (close != std::string_view::npos && parseColor(s.substr(i + 7, close - i - 7), c)) {
        // Flush before the stack changes, since the pending text belongs to the colour outside the
        // tag.
        flush(i);
        colours.push_back(c);
        i = start = close + 1;
        continue;
      }
    } else if (s.compare(i, 8, "</color>") == 0 && colours.size() > 1) {
      flush(i);
      colours.pop_back();
      i = start = i + 8;
      continue;
    }
    // An unknown colour, an unclosed tag or a "</color>" with nothing open lands here and stays as
    // visible text.
    ++i;
  }
  flush(s.size());
}

std::vector<TextRun> ParseRichText(std::string_view utf8) {
  std::vector<TextRun> runs;
  std::vector<Color> colours;
  ParseRichText(utf8, runs, colours);
  return runs;
}

void RichTextLayout::PieceBuffer::clear() {
  glyphs.clear();
  pieces.clear();
}

std::string_view RichTextLayout::PieceBuffer::text(const Piece& piece) const {
  return {glyphs.data() + piece.offset, piece.length};
}

// Each piece's characters are followed by '\0'. Text of the same line and colour extends the last
// piece: "ab" then "c" turns "ab\0" into "abc\0", length 3, offset unchanged.
void RichTextLayout::PieceBuffer::append(std::string_view text, Color color, int line) {
  if (text.empty()) return;
  if (!pieces.empty() && pieces.back().line == line && pieces.back().color == color) {
    glyphs.pop_back();  // the last piece's '\0'
    pieces.back().length += text.size();
  } else {
    pieces.push_back({line, color, glyphs.size(), text.size()});
  }
  glyphs += text;
  glyphs += '\0';
}

void RichTextLayout::layout(std::string_view utf8, int wrapWidth, const Measure& measureWidth,
                            LineRules rules) {
  ParseRichText(utf8, runs_, colours_, rules.richText);
  measure_ = &measureWidth;
  wrap_ = wrapWidth;
  cutLongWords_ = rules.cutLongWords;
  width_ = 0;
  widest_ = 0;
  lineCount_ = 1;
  line_.clear();
  spaces_.clear();
  // Wrap widths of zero or less all mean no wrapping, so they form one range; a positive width
  // starts from the widest range and each test shrinks it.
  sameLines_ = wrap_ > 0 ? WrapWidthRange{1, INT_MAX} : WrapWidthRange{INT_MIN, 0};
  for (const TextRun& run : runs_) {
    std::string_view rest = run.text;
    while (!rest.empty()) {
      if (rest[0] == '\n') {
        newLine();
        rest.remove_prefix(1);
        continue;
      }
      const bool isSpace = rest[0] == ' ' || rest[0] == '\t';
      size_t end = isSpace ? rest.find_first_not_of(" \t") : rest.find_first_of(" \t\n");
      if (end == std::string_view::npos) end = rest.size();
      if (isSpace)
        space(rest.substr(0, end), run.color);
      else
        word(rest.substr(0, end), run.color);
      rest.remove_prefix(end);
    }
  }
  measure_ = nullptr;
}

void RichTextLayout::newLine() {
  ++lineCount_;
  width_ = 0;
  spaces_.clear();
}

void RichTextLayout::space(std::string_view text, Color color) {
  spaces_.append(text, color, 0);
}

// If 80 fits and 130 does not, wrap widths 80 to 129 repeat both outcomes.
void RichTextLayout::narrow(int width, bool fits) {
  if (fits)
    sameLines_.min = std::max(sameLines_.min, width);
  else
    sameLines_.max = std::min(sameLines_.max, width - 1);
}

void RichTextLayout::word(std::string_view text, Color color) {
  const Measure& measure = *measure_;
  int w = measure(text);
  int spaceWidth = 0;
  for (const Piece& run : spaces_.pieces) spaceWidth += measure(spaces_.text(run));
  if (wrap_ > 0 && width_ > 0) {
    const bool fits = width_ + spaceWidth + w <= wrap_;
    narrow(width_ + spaceWidth + w, fits);
    // This also drops the waiting blanks, so none are carried over to the new line.
    if (!fits) newLine();
  }
  for (const Piece& run : spaces_.pieces) {
    const std::string_view spaces = spaces_.text(run);
    line_.append(spaces, run.color, lineCount_ - 1);
    width_ += measure(spaces);
  }
  spaces_.clear();
  // Only a word wider than a whole line is left too wide here: it is cut between characters when the
  // rules allow it. Kept whole, it gives the same lines at any width below its own.
  while (wrap_ > 0 && cutLongWords_) {
    const bool fits = width_ + w <= wrap_;
    narrow(width_ + w, fits);
    if (fits) break;
    size_t cut = fittingHead(text);
    // A lone last character goes down even when too wide, which keeps the loop finite.
    if (cut >= text.size()) break;
    line_.append(text.substr(0, cut), color, lineCount_ - 1);
    widest_ = std::max(widest_, width_ + measure(text.substr(0, cut)));
    text.remove_prefix(cut);
    newLine();
    w = measure(text);
  }
  line_.append(text, color, lineCount_ - 1);
  width_ += w;
  widest_ = std::max(widest_, width_);
}

// Bytes of the longest head of whole characters that fits the line; one character at least.
size_t RichTextLayout::fittingHead(std::string_view text) {
  // The first character is taken untested because it would be taken at any width, so it does not
  // narrow the range.
  size_t cut = std::min(text.size(), codePointLength(static_cast<unsigned char>(text[0])));
  while (cut < text.size()) {
    size_t next = std::min(text.size(), cut + codePointLength(static_cast<unsigned char>(text[cut])));
    const int width = width_ + (*measure_)(text.substr(0, next));
    narrow(width, width <= wrap_);
    if (width > wrap_) break;
    cut = next;
  }
  return cut;
}

}  // namespace quarnel::render
