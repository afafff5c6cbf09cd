#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/ui/Graphic.h"
#include "platform/ui/TextFit.h"

namespace quarnel::render {
class TextLabel;
}

namespace quarnel::ui {

enum class TextAlignment {
  UpperLeft = 0,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};

// A text in its rectangle: lines wrap between words at the rectangle's width, and a text that does not fit
// is drawn smaller, down to minFontSize (best fit). Only a word too wide even then is cut between
// characters, and what still passes the rectangle is cut to it. With rich text, <color=...> tags colour
// parts of it.
class Label final : public Graphic {
 public:
  Label();
  ~Label() override;

  const std::string& text() const { return text_; }
  // Copied into the label's own storage, which is kept: a text no longer than any before costs no allocation.
  void SetText(std::string_view text) {
    if (text == text_) return;  // set again every frame by many counters
    text_.assign(text);
    ++version_;
  }
  // Canvas units, drawn at this times the canvas's pixels per unit.
  int fontSize() const { return fontSize_; }
  void SetFontSize(int size) {
    fontSize_ = size;
    ++version_;
  }
  void SetMinFontSize(int size) {
    minFontSize_ = size;
    ++version_;
  }
  // The size and breaking of the last drawing, in screen pixels.
  const TextFit& drawnFit() const { return fit_; }
  TextAlignment alignment() const { return alignment_; }
  void SetAlignment(TextAlignment alignment) {
    alignment_ = alignment;
    ++version_;
  }
  bool richText() const { return richText_; }

  void Draw(UiPainter& painter, float alpha) override;

 private:
  friend void RegisterUiTypes();

  std::string text_;
  int fontSize_ = 24;
  int minFontSize_ = 12;
  TextAlignment alignment_ = TextAlignment::UpperLeft;
  bool richText_ = true;
  std::unique_ptr<render::TextLabel> drawn_;  // made at the first draw
  // What the fit was chosen for: it is chosen again only when one of these changes.
  struct FitFor {
    std::string text;
    Vector2 box;
    int maxPixels = 0, minPixels = 0;
    bool richText = false;
  } fitFor_;
  TextFit fit_;
  TextFitter fitter_;
};

}  // namespace quarnel::ui
