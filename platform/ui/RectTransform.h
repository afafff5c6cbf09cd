#pragma once

#include <array>
#include <cstdint>

#include "platform/core/Math.h"
#include "platform/engine/Component.h"
#include "platform/ui/Rect.h"

namespace quarnel::ui {

enum class Axis { Horizontal = 0, Vertical = 1 };

// The rectangle of an interface element, placed inside its parent's rectangle by anchors, pivot,
// anchored position and size delta. The object's Transform keeps rotation, scale and depth; its local
// x and y follow the pivot position whenever the parent is a rectangle too (an element whose parent is
// not, such as a root canvas, is placed by its Transform alone).
class RectTransform final : public Component {
 public:
  Vector2 anchorMin() const { return anchorMin_; }
  Vector2 anchorMax() const { return anchorMax_; }
  Vector2 pivot() const { return pivot_; }
  Vector2 anchoredPosition() const { return anchoredPosition_; }
  Vector2 sizeDelta() const { return sizeDelta_; }
  void SetAnchors(Vector2 min, Vector2 max);
  void SetPivot(Vector2 v);
  void SetAnchoredPosition(Vector2 v);
  void SetSizeDelta(Vector2 v);

  // The rectangle in local space, relative to the pivot.
  Rect rect() const;
  Vector2 size() const;
  // Sets the size along one axis, keeping anchors (sizeDelta absorbs the difference).
  void SetSizeWithCurrentAnchors(Axis axis, float size);

  // The pivot in the parent's space, with the Transform's depth.
  Vector3 localPosition() const;
  void SetLocalPosition(Vector3 v);
  Vector3 localScale() const;
  void SetLocalScale(Vector3 v);

  // World corners: lower-left, upper-left, upper-right, lower-right.
  std::array<Vector3, 4> worldCorners() const;
  // A world point into this rectangle's local space (x, y; relative to the pivot).
  Vector2 WorldToLocal(Vector3 world) const;

  RectTransform* parentRect() const;
  // Writes the pivot position into the Transform's local x and y when it changed.
  void SyncTransform();
  // Grows with every change of anchors, pivot, position or size (what the layout pass reads).
  std::uint64_t version() const { return version_; }

 private:
  friend void RegisterUiTypes();

  Vector2 anchorMin_{0.5f, 0.5f};
  Vector2 anchorMax_{0.5f, 0.5f};
  Vector2 pivot_{0.5f, 0.5f};
  Vector2 anchoredPosition_{};
  Vector2 sizeDelta_{100, 100};
  std::uint64_t version_ = 0;
};

}  // namespace quarnel::ui
