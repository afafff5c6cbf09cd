/*
 * Turns a text into positioned glyph quads, and does so lazily. The setters record a change and
 * mark the label dirty; size() and glyphs() go through refresh(), which lays the text out again if
 * it is dirty or the shared atlas has moved to another generation. A layout first places pieces
 * from the left, then shifts each line once the widest is known.
 */
#include "platform/render/TextLabel.h"

#include <algorithm>

#include "platform/render/Font.h"
#include "platform/render/GlyphAtlas.h"

namespace quarnel::render {
namespace {

constexpr int kDefaultSize = 24;

}  // namespace

TextLabel::TextLabel() : font_(Font::Default(kDefaultSize)) {}
TextLabel::~TextLabel() = default;

void TextLabel::setText(std::string_view utf8) {
  if (utf8 == text_) return;
  text_.assign(utf8);
  dirty_ = true;
}

void TextLabel::appendText(const std::string& utf8) {
  if (utf8.empty()) return;
  text_ += utf8;
  dirty_ = true;
}

void TextLabel::setFont(std::shared_ptr<Font> font) {
  // A null font is ignored, because layOut dereferences font_ without a check.
  if (!font || font == font_) return;
  font_ = std::move(font);
  dirty_ = true;
}

void TextLabel::setWrapWidth(int pixels) {
  if (pixels == wrapWidth_) return;
  wrapWidth_ = pixels;
  // A width inside the range that gives the same line breaks leaves the glyphs valid, so no new
  // layout is needed.
  if (!sameLines_.contains(pixels)) dirty_ = true;
}

void TextLabel::setRichText(bool on) {
  if (on == richText_) return;
  richText_ = on;
  dirty_ = true;
}

void TextLabel::setLineAlignment(LineAlignment alignment) {
  if (alignment == lineAlignment_) return;
  lineAlignment_ = alignment;
  dirty_ = true;
}

void TextLabel::setCutLongWords(bool on) {
  if (on == cutLongWords_) return;
  cutLongWords_ = on;
  dirty_ = true;
}

Vector2 TextLabel::size() {
  refresh();
  return size_;
}

const std::vector<GlyphQuad>& TextLabel::glyphs() {
  refresh();
  return glyphs_;
}

// Each piece is drawn as the font renderer draws it alone, pieces side by side on their line.
void TextLabel::layOut() {
  const Font& font = *font_;
  layout_.layout(text_, wrapWidth_, [&font](std::string_view text) { return font.width(text); },
                 {richText_, cutLongWords_});
  sameLines_ = layout_.sameLines();
  const int lineSkip = font.lineHeight();
  lineWidths_.assign(static_cast<size_t>(layout_.lineCount()), 0);
  glyphs_.clear();
  glyphLines_.clear();
  // Read before any glyph is fetched, to be compared again after the last one.
  const std::uint64_t generation = GlyphAtlas::Shared().generation();
  for (const RichTextLayout::Piece& piece : layout_.pieces()) {
    const std::string_view text = layout_.text(piece);
    const RunExtent extent = MeasureRun(font, text);
    // A reference into lineWidths_: the next piece on this line starts where this one ends, and
    // the final value is the line's width.
    int& lineX = lineWidths_[static_cast<size_t>(piece.line)];
    int pen = lineX + extent.start;
    for (size_t at = 0; at < text.size();) {
      const Glyph& g = font.drawnGlyph(NextCharacter(text, at));
      // A glyph without width makes no quad but still moves the pen.
      if (g.width > 0) {
        glyphs_.push_back({pen + g.bitmapX, piece.line * lineSkip + g.bitmapY, g.width, g.height, g.atlasX,
                           g.atlasY, piece.color});
        glyphLines_.push_back(piece.line);
      }
      pen += g.advance;
    }
    lineX += extent.width;
  }
  int width = 0;
  for (int w : lineWidths_) width = std::max(width, w);
  // A glyph reaching below the last line is cut there, as the text's own image cut it.
  const int height = layout_.lineCount() * lineSkip;
  for (size_t i = 0; i < glyphs_.size(); ++i) {
    GlyphQuad& q = glyphs_[i];
    // The enum values 0, 1, 2 act as halves of the free space: a 60 pixel line in a 100 pixel text
    // moves by 0, 20 or 40.
    q.x += (width - lineWidths_[static_cast<size_t>(glyphLines_[i])]) * static_cast<int>(lineAlignment_) / 2;
    q.height = std::min(q.height, height - q.y);
  }
  // Quads gathered before that hold places that no longer apply, so the whole pass starts over.
  if (GlyphAtlas::Shared().generation() != generation) return layOut();  // the atlas was emptied meanwhile
  atlasGeneration_ = generation;
  // Lines that are all without width give 0 x 0, not a bare height.
  size_ = width > 0 ? Vector2{static_cast<float>(width), static_cast<float>(height)} : Vector2{};
}

void TextLabel::refresh() {
  if (!dirty_ && atlasGeneration_ == GlyphAtlas::Shared().generation()) return;
  dirty_ = false;
  size_ = {};
  glyphs_.clear();
  if (text_.empty()) {
    // Nothing to draw at any width.
    sameLines_ = {};
    atlasGeneration_ = GlyphAtlas::Shared().generation();
    return;
  }
  // Counted here and not in layOut, so a pass restarted there is not counted twice.
  ++layouts_;
  layOut();
}

}  // namespace quarnel::render
