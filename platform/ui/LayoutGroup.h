#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Math.h"
#include "platform/engine/Behaviour.h"

namespace quarnel {
class SceneObject;
}

namespace quarnel::ui {

class RectTransform;

// Places the active children of its object from the upper-left corner, inside the padding, in child
// order; children are anchored to that corner and keep their own size (a grid gives them its cell
// size). With fitContent the group first sizes its own rectangle to hold them along the axis it grows
// (the content of a scroll view).
class LayoutGroup : public Behaviour {
 public:
  // Canvas units, like every size and spacing of a group.
  struct Padding {
    float left = 0, right = 0, top = 0, bottom = 0;
  };
  Padding padding() const { return padding_; }
  void SetPadding(Padding padding) {
    padding_ = padding;
    ++version_;
  }
  bool fitContent() const { return fitContent_; }
  void SetFitContent(bool on) {
    fitContent_ = on;
    ++version_;
  }
  // Grows with every change of its settings.
  std::uint64_t version() const { return version_; }

  // The layout pass: FitContent for every group bottom-up, then Arrange top-down.
  virtual void FitContent() = 0;
  virtual void Arrange() = 0;

 protected:
  friend void RegisterUiTypes();

  RectTransform& rect() const;
  // The active children with rectangles (a buffer reused between passes).
  const std::vector<RectTransform*>& Children();
  // Anchors the child at the upper-left corner with its pivot at (x, y) below and right of it.
  static void Place(RectTransform& child, float x, float y, Vector2 size);

  Padding padding_;
  bool fitContent_ = false;
  std::uint64_t version_ = 0;

 private:
  std::vector<RectTransform*> children_;
};

// A column, top to bottom; fitContent sets the height.
class VerticalLayoutGroup final : public LayoutGroup {
 public:
  float spacing() const { return spacing_; }
  void SetSpacing(float spacing) {
    spacing_ = spacing;
    ++version_;
  }
  void FitContent() override;
  void Arrange() override;

 private:
  friend void RegisterUiTypes();
  float spacing_ = 0;
};

// A row, left to right; fitContent sets the width.
class HorizontalLayoutGroup final : public LayoutGroup {
 public:
  float spacing() const { return spacing_; }
  void SetSpacing(float spacing) {
    spacing_ = spacing;
    ++version_;
  }
  void FitContent() override;
  void Arrange() override;

 private:
  friend void RegisterUiTypes();
  float spacing_ = 0;
};

// Rows of equal cells, left to right then top to bottom; constraintCount columns, or as many as fit the
// width when it is 0; fitContent sets the height.
class GridLayoutGroup final : public LayoutGroup {
 public:
  Vector2 cellSize() const { return cellSize_; }
  void SetCellSize(Vector2 size) {
    cellSize_ = size;
    ++version_;
  }
  Vector2 spacing() const { return spacing_; }
  void SetSpacing(Vector2 spacing) {
    spacing_ = spacing;
    ++version_;
  }
  void SetConstraintCount(int columns) {
    constraintCount_ = columns;
    ++version_;
  }
  int columns();
  void FitContent() override;
  void Arrange() override;

 private:
  friend void RegisterUiTypes();
  Vector2 cellSize_{100, 100};
  Vector2 spacing_{};
  int constraintCount_ = 0;
};

// Runs the layout pass over a subtree and brings every rectangle's Transform up to date.
void LayoutTree(SceneObject& root);

}  // namespace quarnel::ui
