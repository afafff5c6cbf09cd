#pragma once

#include <memory>
#include <string>

#include "platform/ui/Graphic.h"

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

// A text in its rectangle: lines wrap at the rectangle's width; with rich text, <color=...> tags colour
// parts of it.
class Label final : public Graphic {
 public:
  Label();
  ~Label() override;

  const std::string& text() const { return text_; }
  void SetText(std::string text) { text_ = std::move(text); }
  int fontSize() const { return fontSize_; }
  void SetFontSize(int size) { fontSize_ = size; }
  TextAlignment alignment() const { return alignment_; }
  void SetAlignment(TextAlignment alignment) { alignment_ = alignment; }
  bool richText() const { return richText_; }
  void SetRichText(bool on) { richText_ = on; }

  void Draw(UiPainter& painter, float alpha) override;

 private:
  friend void RegisterUiTypes();

  std::string text_;
  int fontSize_ = 24;
  TextAlignment alignment_ = TextAlignment::UpperLeft;
  bool richText_ = true;
  std::unique_ptr<render::TextLabel> drawn_;  // made at the first draw
  int drawnPixels_ = 0;
};

}  // namespace quarnel::ui
