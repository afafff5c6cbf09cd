#pragma once

#include "platform/core/Math.h"
#include "platform/engine/Behaviour.h"
#include "platform/ui/Listeners.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/Rect.h"

namespace quarnel::ui {

class RectTransform;

// A drag-scrolled view: the content (a child of the viewport) follows the pointer along the enabled
// axes, always kept covering the viewport (a content smaller than the viewport stays at its upper-left
// corner); after the release it glides on, slowing by decelerationRate per second, on real time.
// The wheel scrolls by scrollSensitivity canvas units per step.
class ScrollRect final : public Behaviour, public IDragHandler, public IScrollHandler {
 public:
  // Not owned; content and viewport must outlive the scroll view or be set again.
  RectTransform* content() const { return content_; }
  void SetContent(RectTransform* content) { content_ = content; }
  // Null: the scroll view's own rectangle.
  RectTransform* viewport() const { return viewport_; }
  bool horizontal() const { return horizontal_; }
  bool vertical() const { return vertical_; }
  void SetAxes(bool horizontal, bool vertical) {
    horizontal_ = horizontal;
    vertical_ = vertical;
  }
  bool inertia() const { return inertia_; }
  void SetInertia(bool on) { inertia_ = on; }
  // The fraction of the glide's speed kept after one second.
  float scrollSensitivity() const { return scrollSensitivity_; }
  void SetScrollSensitivity(float s) { scrollSensitivity_ = s; }

  // Canvas units per second.
  Vector2 velocity() const { return velocity_; }

  // 0 at the left and bottom, 1 at the right and top; 0 on an axis the content does not overflow.
  Vector2 normalizedPosition() const;
  void SetNormalizedPosition(Vector2 position);
  float verticalNormalizedPosition() const { return normalizedPosition().y; }

  // Raised with the normalized position whenever the content moved.
  Listeners<Vector2>& onValueChanged() { return onValueChanged_; }

  void OnDragCaptured(const PointerEventData& data) override;
  void OnDrag(const PointerEventData& data) override;
  void OnDragReleased(const PointerEventData& data) override;
  void OnScroll(const PointerEventData& data) override;

 protected:
  void LateUpdate() override;

 private:
  friend void RegisterUiTypes();
  RectTransform& view() const;
  // The content's box in the viewport's space.
  Rect ContentBox() const;
  // How far the content must move to cover the viewport, on the enabled axes.
  Vector2 ClampOffset() const;
  // Moves the content, clamped; returns the clamp correction applied.
  Vector2 MoveContentTo(Vector2 anchored);
  bool PointerInView(const PointerEventData& data, Vector2& local) const;

  RectTransform* content_ = nullptr;
  RectTransform* viewport_ = nullptr;
  bool horizontal_ = true;
  bool vertical_ = true;
  bool inertia_ = true;
  float decelerationRate_ = 0.135f;
  float scrollSensitivity_ = 1;

  Vector2 velocity_{};
  bool dragging_ = false;
  Vector2 dragStartPointer_{};
  Vector2 dragStartContent_{};
  Vector2 previousPosition_{};
  Listeners<Vector2> onValueChanged_;
};

}  // namespace quarnel::ui
