/*
 * Scrolls a content rectangle inside a viewport by drag, wheel, code or leftover speed. Each of
 * these works out a wanted anchored position and hands it to MoveContentTo, which applies it,
 * corrects it by ClampOffset and notifies listeners. During a drag LateUpdate just samples the
 * speed; after the release it glides with that speed, and it repeats the clamp even when nothing
 * moves.
 */
#include "platform/ui/ScrollRect.h"

#include <cmath>

#include "platform/core/Time.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScreenPoint.h"

namespace quarnel::ui {

namespace {

// Below this speed (canvas units per second) the glide stops.
constexpr float kStopSpeed = 1;

}  // namespace

RectTransform& ScrollRect::view() const {
  if (viewport_) return *viewport_;
  if (RectTransform* own = object().GetComponent<RectTransform>()) return *own;
  return object().AddComponent<RectTransform>();
}

Rect ScrollRect::ContentBox() const {
  const RectTransform& v = view();
  Vector2 min{}, max{};
  bool first = true;
  for (const Vector3& corner : content_->worldCorners()) {
    const Vector2 p = v.WorldToLocal(corner);
    if (first) min = max = p;
    first = false;
    min = {std::fmin(min.x, p.x), std::fmin(min.y, p.y)};
    max = {std::fmax(max.x, p.x), std::fmax(max.y, p.y)};
  }
  return {min, max - min};
}

Vector2 ScrollRect::ClampOffset() const {
  const Rect v = view().rect();
  const Rect c = ContentBox();
  Vector2 offset{};
  // With a viewport from 0 to 100, content from -30 to 90 leaves a gap on the right and gives
  // offset 10; content 80 wide is pinned to the left edge.
  if (horizontal_) {
    if (c.size.x <= v.size.x || c.min.x > v.min.x)
      offset.x = v.min.x - c.min.x;
    else if (c.max().x < v.max().x)
      offset.x = v.max().x - c.max().x;
  }
  // The top edge is tested first here, so that short content hangs from the top.
  if (vertical_) {
    if (c.size.y <= v.size.y || c.max().y < v.max().y)
      offset.y = v.max().y - c.max().y;
    else if (c.min.y > v.min.y)
      offset.y = v.min.y - c.min.y;
  }
  return offset;
}

Vector2 ScrollRect::MoveContentTo(Vector2 anchored) {
  const Vector2 before = content_->anchoredPosition();
  content_->SetAnchoredPosition(anchored);
  // ClampOffset measures the content where it stands, so the move has to be applied before it.
  const Vector2 offset = ClampOffset();
  if (offset.x != 0 || offset.y != 0) content_->SetAnchoredPosition(anchored + offset);
  // Compared with the position before both steps, so a push against an edge that the clamp undoes
  // does not notify.
  if (!(content_->anchoredPosition() == before)) onValueChanged_.Invoke(normalizedPosition());
  return offset;
}

Vector2 ScrollRect::normalizedPosition() const {
  if (!content_) return {};
  const Rect v = view().rect();
  const Rect c = ContentBox();
  const Vector2 hidden = c.size - v.size;
  return {hidden.x > 0 ? (v.min.x - c.min.x) / hidden.x : 0,
          hidden.y > 0 ? (v.min.y - c.min.y) / hidden.y : 0};
}

void ScrollRect::SetNormalizedPosition(Vector2 position) {
  if (!content_) return;
  const Rect v = view().rect();
  const Rect c = ContentBox();
  const Vector2 hidden = c.size - v.size;
  Vector2 anchored = content_->anchoredPosition();
  // With the view's min 0, the content's min -50 and 100 hidden, position 1 adds 0 - 100 + 50 =
  // -50, which puts the content's min at -100.
  if (horizontal_ && hidden.x > 0) anchored.x += v.min.x - math::Clamp01(position.x) * hidden.x - c.min.x;
  if (vertical_ && hidden.y > 0) anchored.y += v.min.y - math::Clamp01(position.y) * hidden.y - c.min.y;
  MoveContentTo(anchored);
}

bool ScrollRect::PointerInView(const PointerEventData& data, Vector2& local) const {
  return ScreenPointToLocalPointInRectangle(view(), data.position, local);
}

void ScrollRect::OnDragCaptured(const PointerEventData& data) {
  // Cleared before the checks, so a capture stops a running glide even when no drag starts.
  velocity_ = {};
  if (!content_ || !isActiveAndEnabled() || !PointerInView(data, dragStartPointer_)) return;
  dragging_ = true;
  dragStartContent_ = previousPosition_ = content_->anchoredPosition();
}

void ScrollRect::OnDrag(const PointerEventData& data) {
  Vector2 local;
  if (!dragging_ || !content_ || !PointerInView(data, local)) return;
  const Vector2 moved = local - dragStartPointer_;
  // A disabled axis keeps its current position. Enabled ones are measured from the start of the
  // drag, so clamped moves do not add up to a drift from the pointer.
  Vector2 target = content_->anchoredPosition();
  if (horizontal_) target.x = dragStartContent_.x + moved.x;
  if (vertical_) target.y = dragStartContent_.y + moved.y;
  MoveContentTo(target);
}

void ScrollRect::OnDragReleased(const PointerEventData&) {
  dragging_ = false;
}

void ScrollRect::OnScroll(const PointerEventData& data) {
  if (!content_) return;
  Vector2 delta{data.scrollDelta.x, -data.scrollDelta.y};
  if (vertical_ && !horizontal_) {
    // With a single axis enabled, the stronger wheel component drives it, so a sideways wheel
    // still scrolls a vertical list.
    if (std::fabs(delta.x) > std::fabs(delta.y)) delta.y = delta.x;
    delta.x = 0;
  } else if (horizontal_ && !vertical_) {
    if (std::fabs(delta.y) > std::fabs(delta.x)) delta.x = delta.y;
    delta.y = 0;
  }
  velocity_ = {};
  MoveContentTo(content_->anchoredPosition() + delta * scrollSensitivity_);
}

void ScrollRect::LateUpdate() {
  if (!content_) return;
  const float dt = Time::unscaledDeltaTime();
  const Vector2 position = content_->anchoredPosition();
  if (dragging_) {
    // Smooths the sampled speed: at dt 0.02 the new sample weighs 20 percent, and from 0.1 on it
    // replaces the old speed.
    if (inertia_ && dt > 0)
      velocity_ = Vector2::Lerp(velocity_, (position - previousPosition_) / dt, math::Clamp01(dt * 10));
    previousPosition_ = position;
    return;
  }
  Vector2 target = position;
  if (inertia_ && dt > 0 && velocity_.sqrMagnitude() > 0) {
    // The power makes the slowing independent of the frame rate: at rate 0.135 two steps of half a
    // second keep about 0.367 each, 0.135 together.
    velocity_ *= std::pow(decelerationRate_, dt);
    if (velocity_.magnitude() < kStopSpeed) velocity_ = {};
    target += velocity_ * dt;
  }
  // Also re-clamps after the content or the viewport changed size.
  const Vector2 clamped = MoveContentTo(target);
  // A correction means an edge was reached, so the glide ends on that axis and may go on along the
  // other.
  if (clamped.x != 0) velocity_.x = 0;
  if (clamped.y != 0) velocity_.y = 0;
}

}  // namespace quarnel::ui
