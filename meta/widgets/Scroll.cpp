/*
 * Turns pointer and wheel events into movement of the content's anchored y. Event handlers convert
 * to canvas units and call Press, Drag, Release or Wheel; these move the content at once through
 * OffsetContent, while Release also leaves a velocity that Step spends frame by frame. Recent
 * movements are kept in _offsets for the release average, and a new press clears them and stops
 * the inertia.
 */
#include "meta/widgets/Scroll.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

void Scroll::Awake() {
  // The canvas is the root of the scroller's hierarchy.
  quarnel::SceneObject* root = &object();
  while (root->parent()) root = root->parent();
  // Without a RectTransform on the root, ToCanvas passes screen positions through unconverted.
  _canvasRect = root->GetComponent<quarnel::ui::RectTransform>();
}

float Scroll::range() const {
  if (!viewport || !content) return 0;
  return std::max(0.0f, content->size().y - viewport->size().y);
}

float Scroll::ContentY() const {
  return content ? content->anchoredPosition().y : 0;
}

float Scroll::verticalNormalizedPosition() const {
  const float r = range();
  // A zero range would otherwise be a division by zero.
  return r == 0 ? 0 : 1 - ContentY() / r;
}

void Scroll::verticalNormalizedPosition(float value) {
  if (!content) return;
  const float old = verticalNormalizedPosition();
  value = std::clamp(value, 0.0f, 1.0f);
  // With a range of 400, a value of 0.75 gives y = 0.25 * 400 = 100.
  content->SetAnchoredPosition({content->anchoredPosition().x, std::max(0.0f, (1 - value) * range())});
  if (verticalNormalizedPosition() != old) _onValueChanged.Invoke();
}

void Scroll::OffsetContent(float delta) {
  if (content) {
    const float y = std::clamp(ContentY() + delta, 0.0f, range());
    if (y != ContentY()) content->SetAnchoredPosition({content->anchoredPosition().x, y});
  }
  // Runs even if clamping left the content where it was, so listeners must not take a call as
  // proof of movement.
  _onValueChanged.Invoke();
}

void Scroll::Record(quarnel::Vector2 position) {
  _dragCoordinates.push_back(position);
  // The first point has no predecessor to measure from, so it is stored without moving anything.
  if (_dragCoordinates.size() < 2) return;
  const float movement = position.y - _dragCoordinates[_dragCoordinates.size() - 2].y;
  PushOffset(movement);
  OffsetContent(movement);
}

void Scroll::PushOffset(float movement) {
  _offsets.push_back(movement);
  // Drops the oldest movement, so the average covers the latest offsetsAveraged entries.
  if (static_cast<int>(_offsets.size()) > offsetsAveraged) _offsets.erase(_offsets.begin());
}

void Scroll::Press(quarnel::Vector2 position) {
  _velocity = 0;
  _dragCoordinates.clear();
  _offsets.clear();
  _dragCoordinates.push_back(position);
}

void Scroll::Drag(quarnel::Vector2 position) {
  Record(position);
}

void Scroll::Release(quarnel::Vector2 position) {
  Record(position);
  // Movements 10 and 20 with offsetsAveraged 4 give 30 / 4 = 7.5.
  _velocity = std::accumulate(_offsets.begin(), _offsets.end(), 0.0f) / static_cast<float>(offsetsAveraged);
  _dragCoordinates.clear();
  _offsets.clear();
}

void Scroll::Wheel(quarnel::Vector2 delta) {
  PushOffset(delta.y);
  OffsetContent(delta.y);
}

void Scroll::Step() {
  if (viewport && content) {
    const quarnel::ui::Rect viewportNow = viewport->rect();
    const quarnel::ui::Rect contentNow = content->rect();
    // A size change can shrink the range; the OffsetContent call below then clamps the content
    // back into it, even with a zero offset.
    if (viewportNow != _viewportOld || contentNow != _contentOld) {
      _viewportOld = viewportNow;
      _contentOld = contentNow;
      _changesMade = true;
    }
  }
  if (_velocity != 0) {
    _changesMade = true;
    const float sign = _velocity < 0 ? -1.0f : 1.0f;
    // Rounding the magnitude down makes both directions slow alike and reach exactly 0: at 0.135,
    // 10 becomes 8, then 6, 5, 4, 3, 2, 1, 0.
    _velocity = sign * std::floor(std::fabs(_velocity) * (1 - decelration));
    _offset = _velocity;
  }
  if (_changesMade) {
    OffsetContent(_offset);
    _offset = 0;
    _changesMade = false;
  }
}

// Screen pixels to canvas units, for a canvas that spans the screen.
quarnel::Vector2 Scroll::ToCanvas(quarnel::Vector2 screen) const {
  if (!_canvasRect) return screen;
  const quarnel::Vector2 pixels = quarnel::ui::UiSystem::Of(object().engine()).screenSize();
  const quarnel::Vector2 canvas = _canvasRect->size();
  if (pixels.x <= 0 || pixels.y <= 0) return screen;
  return {screen.x / pixels.x * canvas.x, screen.y / pixels.y * canvas.y};
}

void Scroll::OnPointerDown(const quarnel::ui::PointerEventData& data) {
  Press(ToCanvas(data.position));
}
void Scroll::OnDrag(const quarnel::ui::PointerEventData& data) {
  Drag(ToCanvas(data.position));
}
void Scroll::OnPointerUp(const quarnel::ui::PointerEventData& data) {
  Release(ToCanvas(data.position));
}
void Scroll::OnScroll(const quarnel::ui::PointerEventData& data) {
  const quarnel::Vector2 delta = ToCanvas(data.scrollDelta);
  Wheel({delta.x * scrollSensitivity, delta.y * scrollSensitivity});
}
