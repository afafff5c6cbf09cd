/*
 * Works out an element's size and position from its anchors and its parent's rectangle. Nothing
 * derived is cached: asking for a size climbs the chain of parent rectangles each time. Setters
 * that affect placement raise the version and update this element's own Transform, but not those
 * of its children, which follow when SyncTransform is called on them.
 */
#include "platform/ui/RectTransform.h"

#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"

namespace quarnel::ui {

namespace {

// Without a parent rectangle the anchor box is empty, so the size is the size delta alone.
Rect ParentRect(const RectTransform& self) {
  const RectTransform* parent = self.parentRect();
  return parent ? parent->rect() : Rect{};
}

}  // namespace

RectTransform* RectTransform::parentRect() const {
  SceneObject* parent = object().parent();
  return parent ? parent->GetComponent<RectTransform>() : nullptr;
}

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
  ++version_;
  anchorMin_ = min;
  anchorMax_ = max;
  SyncTransform();
}

void RectTransform::SetPivot(Vector2 v) {
  ++version_;
  pivot_ = v;
  SyncTransform();
}

void RectTransform::SetAnchoredPosition(Vector2 v) {
  ++version_;
  anchoredPosition_ = v;
  SyncTransform();
}

void RectTransform::SetSizeDelta(Vector2 v) {
  ++version_;
  sizeDelta_ = v;
  SyncTransform();
}

Vector2 RectTransform::size() const {
  return PlaceRect(ParentRect(*this), anchorMin_, anchorMax_, pivot_, anchoredPosition_, sizeDelta_).size;
}

// The pivot is the origin: 100 by 40 with a centred pivot starts at (-50, -20).
Rect RectTransform::rect() const {
  const Vector2 s = size();
  return {{-pivot_.x * s.x, -pivot_.y * s.y}, s};
}

// Solves size = anchor span + delta for the delta: anchors 0 to 1 in a parent 300 wide, asked for
// 200, give -100.
void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float newSize) {
  ++version_;
  const Rect parent = ParentRect(*this);
  if (axis == Axis::Horizontal)
    sizeDelta_.x = newSize - (anchorMax_.x - anchorMin_.x) * parent.size.x;
  else
    sizeDelta_.y = newSize - (anchorMax_.y - anchorMin_.y) * parent.size.y;
  SyncTransform();
}

Vector3 RectTransform::localPosition() const {
  if (!parentRect()) return transform().localPosition();
  const float z = transform().localPosition().z;
  const Vector2 p =
      PlaceRect(ParentRect(*this), anchorMin_, anchorMax_, pivot_, anchoredPosition_, sizeDelta_)
          .pivotPosition;
  return {p.x, p.y, z};
}

void RectTransform::SetLocalPosition(Vector3 v) {
  ++version_;
  if (parentRect()) {
    // Placing with a zero offset yields the anchors' reference point, and what remains is the
    // anchored position. With the reference at x 100, a request for x 80 stores -20.
    const Vector2 reference =
        PlaceRect(ParentRect(*this), anchorMin_, anchorMax_, pivot_, Vector2{}, sizeDelta_).pivotPosition;
    anchoredPosition_ = Vector2{v.x, v.y} - reference;
  }
  transform().SetLocalPosition(v);
}

Vector3 RectTransform::localScale() const {
  return transform().localScale();
}

// Scale plays no part in size or anchoring, so the version stays as it is.
void RectTransform::SetLocalScale(Vector3 v) {
  transform().SetLocalScale(v);
}

std::array<Vector3, 4> RectTransform::worldCorners() const {
  const Rect r = rect();
  const Vector2 lo = r.min, hi = r.max();
  const Transform& t = transform();
  return {t.TransformPoint({lo.x, lo.y, 0}), t.TransformPoint({lo.x, hi.y, 0}),
          t.TransformPoint({hi.x, hi.y, 0}), t.TransformPoint({hi.x, lo.y, 0})};
}

Vector2 RectTransform::WorldToLocal(Vector3 world) const {
  const Vector3 local = transform().InverseTransformPoint(world);
  return {local.x, local.y};
}

// Uses the parent's rectangle as it stands now, so ancestors must be settled first.
void RectTransform::SyncTransform() {
  if (!parentRect()) return;
  const Vector3 target = localPosition();
  if (!(transform().localPosition() == target)) transform().SetLocalPosition(target);
}

}  // namespace quarnel::ui
