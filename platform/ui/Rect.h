#pragma once

#include "platform/core/Math.h"

namespace quarnel::ui {

// An axis-aligned rectangle: its lower-left corner and its size.
struct Rect {
  Vector2 min;
  Vector2 size;

  Vector2 max() const { return min + size; }
  Vector2 center() const { return min + size * 0.5f; }
  bool Contains(Vector2 p) const {
    return p.x >= min.x && p.y >= min.y && p.x <= min.x + size.x && p.y <= min.y + size.y;
  }
  bool operator==(const Rect&) const = default;
};

// Where a rectangle lands inside its parent's rectangle (both in the parent's local space).
struct RectPlacement {
  Vector2 pivotPosition;  // the child's pivot, which is its local position
  Vector2 size;
};

// Anchors are fractions of the parent's rectangle; the anchored position is the pivot's offset from the
// anchors' reference point (the anchor box at the pivot's fraction); the size is the anchor box grown by
// sizeDelta.
inline RectPlacement PlaceRect(const Rect& parent, Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot,
                               Vector2 anchoredPosition, Vector2 sizeDelta) {
  const Vector2 boxMin{parent.min.x + anchorMin.x * parent.size.x,
                       parent.min.y + anchorMin.y * parent.size.y};
  const Vector2 boxMax{parent.min.x + anchorMax.x * parent.size.x,
                       parent.min.y + anchorMax.y * parent.size.y};
  const Vector2 box = boxMax - boxMin;
  const Vector2 reference{boxMin.x + box.x * pivot.x, boxMin.y + box.y * pivot.y};
  return {reference + anchoredPosition, box + sizeDelta};
}

}  // namespace quarnel::ui
