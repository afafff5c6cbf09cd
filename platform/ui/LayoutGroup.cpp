/*
 * Lays out the children of row, column and grid groups in two walks over a tree. The fitting walk
 * goes children first, so a group that sizes itself to its content adds up sizes its nested groups
 * have already settled. The arranging walk goes parents first, so elements are placed against a
 * parent that is already final. Rectangles are written only where a value differs, because their
 * setters raise the version even for an equal value.
 */
#include "platform/ui/LayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/SceneObject.h"
#include "platform/ui/RectTransform.h"

namespace quarnel::ui {

// Adds a rectangle when the object has none, so the reference is valid either way.
RectTransform& LayoutGroup::rect() const {
  if (RectTransform* r = object().GetComponent<RectTransform>()) return *r;
  return object().AddComponent<RectTransform>();
}

// The same buffer is refilled on each call, so a caller must not call this again while it walks
// the result.
const std::vector<RectTransform*>& LayoutGroup::Children() {
  children_.clear();
  for (std::size_t i = 0; i < object().childCount(); ++i) {
    SceneObject& child = object().child(i);
    if (!child.activeSelf()) continue;
    if (RectTransform* r = child.GetComponent<RectTransform>()) children_.push_back(r);
  }
  return children_;
}

// y counts downwards here but upwards in the rectangle, hence the minus sign. A 100 by 40 child
// with a centred pivot at x 10, y 20 gets the anchored position (60, -40).
void LayoutGroup::Place(RectTransform& child, float x, float y, Vector2 size) {
  const Vector2 corner{0, 1};
  if (!(child.anchorMin() == corner) || !(child.anchorMax() == corner)) child.SetAnchors(corner, corner);
  // With both anchors on one point the anchor box is empty, so the size delta is the whole size.
  if (!(child.sizeDelta() == size)) child.SetSizeDelta(size);
  const Vector2 pivot = child.pivot();
  const Vector2 position{x + pivot.x * size.x, -(y + (1 - pivot.y) * size.y)};
  if (!(child.anchoredPosition() == position)) child.SetAnchoredPosition(position);
}

void VerticalLayoutGroup::FitContent() {
  float height = padding_.top + padding_.bottom;
  const auto& children = Children();
  for (const RectTransform* child : children) height += child->size().y;
  // Gaps lie only between children: heights 30 and 50 with spacing 10 and padding 5 + 5 give 100.
  if (!children.empty()) height += spacing_ * static_cast<float>(children.size() - 1);
  if (rect().size().y != height) rect().SetSizeWithCurrentAnchors(Axis::Vertical, height);
}

void VerticalLayoutGroup::Arrange() {
  float y = padding_.top;
  for (RectTransform* child : Children()) {
    // Read before Place, which moves the anchors and would change the size of a stretched child.
    const Vector2 size = child->size();
    Place(*child, padding_.left, y, size);
    y += size.y + spacing_;
  }
}

void HorizontalLayoutGroup::FitContent() {
  float width = padding_.left + padding_.right;
  const auto& children = Children();
  for (const RectTransform* child : children) width += child->size().x;
  if (!children.empty()) width += spacing_ * static_cast<float>(children.size() - 1);
  if (rect().size().x != width) rect().SetSizeWithCurrentAnchors(Axis::Horizontal, width);
}

void HorizontalLayoutGroup::Arrange() {
  float x = padding_.left;
  for (RectTransform* child : Children()) {
    const Vector2 size = child->size();
    Place(*child, x, padding_.top, size);
    x += size.x + spacing_;
  }
}

// At least 1 in every case, since the callers divide by it. The last column needs no gap after it,
// so one spacing is added to the width: 320 inside with cells of 100 and spacing 10 gives 330 /
// 110 = 3.
int GridLayoutGroup::columns() {
  if (constraintCount_ > 0) return constraintCount_;
  const float inner = rect().size().x - padding_.left - padding_.right;
  const float step = cellSize_.x + spacing_.x;
  if (step <= 0) return 1;
  return std::max(1, static_cast<int>(std::floor((inner + spacing_.x) / step)));
}

void GridLayoutGroup::FitContent() {
  const int count = static_cast<int>(Children().size());
  // Rounds up: 7 children in 3 columns give 9 / 3 = 3 rows. No children give 0 rows, which leaves
  // the padding alone.
  const int rows = (count + columns() - 1) / columns();
  float height = padding_.top + padding_.bottom;
  if (rows > 0) height += static_cast<float>(rows) * cellSize_.y + static_cast<float>(rows - 1) * spacing_.y;
  if (rect().size().y != height) rect().SetSizeWithCurrentAnchors(Axis::Vertical, height);
}

void GridLayoutGroup::Arrange() {
  const int perRow = columns();
  int index = 0;
  for (RectTransform* child : Children()) {
    const int column = index % perRow, row = index / perRow;
    Place(*child, padding_.left + static_cast<float>(column) * (cellSize_.x + spacing_.x),
          padding_.top + static_cast<float>(row) * (cellSize_.y + spacing_.y), cellSize_);
    ++index;
  }
}

namespace {

LayoutGroup* EnabledGroup(const SceneObject& object) {
  LayoutGroup* group = object.GetComponent<LayoutGroup>();
  return group && group->enabled() ? group : nullptr;
}

void FitPass(SceneObject& object) {
  for (std::size_t i = 0; i < object.childCount(); ++i)
    if (object.child(i).activeSelf()) FitPass(object.child(i));
  if (LayoutGroup* group = EnabledGroup(object); group && group->fitContent()) group->FitContent();
}

void ArrangePass(SceneObject& object) {
  // The parent may have been resized or have moved this element, so its Transform is updated
  // before its own children are handled.
  if (RectTransform* rect = object.GetComponent<RectTransform>()) rect->SyncTransform();
  if (LayoutGroup* group = EnabledGroup(object)) group->Arrange();
  for (std::size_t i = 0; i < object.childCount(); ++i)
    if (object.child(i).activeSelf()) ArrangePass(object.child(i));
}

}  // namespace

// Only children are tested for being active, so the root takes part in both walks whatever its own
// flag.
void LayoutTree(SceneObject& root) {
  FitPass(root);
  ArrangePass(root);
}

}  // namespace quarnel::ui
