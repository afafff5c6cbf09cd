#pragma once

#include <cstdint>

#include "platform/core/Math.h"
#include "platform/engine/Behaviour.h"
#include "platform/ui/Tracked.h"

namespace quarnel::ui {

class Canvas;
class RectTransform;
class UiPainter;

// Something drawn in its rectangle; the pointer hits the topmost graphic that is a raycast target.
class Graphic : public Behaviour, public Tracked<Graphic> {
 public:
  Color color() const { return color_; }
  void SetColor(Color color) {
    color_ = color;
    ++version_;
  }
  bool raycastTarget() const { return raycastTarget_; }
  void SetRaycastTarget(bool on) { raycastTarget_ = on; }

  // The rectangle of its object (added when the object has none).
  RectTransform& rectTransform() const;
  Canvas* canvas() const;  // the nearest one up the hierarchy; null outside any canvas

  // alpha: the product of the canvas groups above it.
  virtual void Draw(UiPainter& painter, float alpha) = 0;
  // Grows with every change of what it draws (its colour, picture, text and their settings).
  std::uint64_t version() const { return version_; }

 protected:
  friend void RegisterUiTypes();

  Color color_ = Color::white();
  bool raycastTarget_ = true;
  std::uint64_t version_ = 0;
};

}  // namespace quarnel::ui
