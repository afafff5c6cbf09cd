#include "platform/render/RichTextWrap.h"

#include <algorithm>

namespace quarnel::render {
namespace {

size_t codePointLength(unsigned char lead) {
  if (lead >= 0xf0) return 4;
  if (lead >= 0xe0) return 3;
  if (lead >= 0xc0) return 2;
  return 1;
}

void appendTo(std::vector<TextRun>& runs, std::string_view text, Color color) {
  if (text.empty()) return;
  if (!runs.empty() && runs.back().color == color)
    runs.back().text += text;
  else
    runs.push_back({std::string(text), color});
}

class LineBuilder {
 public:
  LineBuilder(int wrapWidth, const std::function<int(std::string_view)>& measure)
      : wrap_(wrapWidth), measure_(measure) {
    lines_.emplace_back();
  }

  void newLine() {
    lines_.emplace_back();
    width_ = 0;
    spaces_.clear();
  }

  // Spaces wait for the next word on the same line, so that no line starts or ends in them.
  void space(std::string_view text, Color color) { appendTo(spaces_, text, color); }

  void word(std::string_view text, Color color) {
    int w = measure_(text);
    int spaceWidth = 0;
    for (const TextRun& run : spaces_) spaceWidth += measure_(run.text);
    if (wrap_ > 0 && width_ > 0 && width_ + spaceWidth + w > wrap_) newLine();
    for (const TextRun& run : spaces_) {
      appendTo(lines_.back(), run.text, run.color);
      width_ += measure_(run.text);
    }
    spaces_.clear();
    // Only a word wider than a whole line is left too wide here: it is cut between characters.
    while (wrap_ > 0 && width_ + w > wrap_) {
      size_t cut = fittingHead(text);
      if (cut >= text.size()) break;
      appendTo(lines_.back(), text.substr(0, cut), color);
      text.remove_prefix(cut);
      newLine();
      w = measure_(text);
    }
    appendTo(lines_.back(), text, color);
    width_ += w;
  }

  RichLines take() { return std::move(lines_); }

 private:
  // Bytes of the longest head of whole characters that fits the line; one character at least.
  size_t fittingHead(std::string_view text) const {
    size_t cut = std::min(text.size(), codePointLength(static_cast<unsigned char>(text[0])));
    while (cut < text.size()) {
      size_t next = std::min(text.size(), cut + codePointLength(static_cast<unsigned char>(text[cut])));
      if (width_ + measure_(text.substr(0, next)) > wrap_) break;
      cut = next;
    }
    return cut;
  }

  int wrap_;
  const std::function<int(std::string_view)>& measure_;
  RichLines lines_;
  int width_ = 0;
  std::vector<TextRun> spaces_;
};

}  // namespace

RichLines WrapRichText(const std::vector<TextRun>& runs, int wrapWidth,
                       const std::function<int(std::string_view)>& measureWidth) {
  LineBuilder lines(wrapWidth, measureWidth);
  for (const TextRun& run : runs) {
    std::string_view rest = run.text;
    while (!rest.empty()) {
      if (rest[0] == '\n') {
        lines.newLine();
        rest.remove_prefix(1);
        continue;
      }
      const bool isSpace = rest[0] == ' ' || rest[0] == '\t';
      size_t end = isSpace ? rest.find_first_not_of(" \t") : rest.find_first_of(" \t\n");
      if (end == std::string_view::npos) end = rest.size();
      if (isSpace)
        lines.space(rest.substr(0, end), run.color);
      else
        lines.word(rest.substr(0, end), run.color);
      rest.remove_prefix(end);
    }
  }
  return lines.take();
}

}  // namespace quarnel::render
