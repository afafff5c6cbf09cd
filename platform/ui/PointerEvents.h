#pragma once

#include "platform/core/Math.h"
#include "platform/engine/Input.h"
#include "platform/ui/Tracked.h"

namespace quarnel::ui {

class Canvas;

// One pointer event as handlers see it. Positions are screen pixels, origin lower-left, y up.
struct PointerEventData {
  int pointerId = kMousePointer;  // touches have their own ids
  Vector2 position;
  Vector2 delta;  // since this pointer's previous event
  Vector2 pressPosition;
  Vector2 scrollDelta;  // wheel steps, y up
  // The root canvas the pointer pressed (or is over, for the wheel); for screen-to-local conversions.
  const Canvas* canvas = nullptr;
};

// On the object of a raycast target: the pointers it turns away pass through it to what lies below
// (an on-screen stick takes touches and lets the mouse reach the play field).
class IPointerFilter {
 public:
  virtual ~IPointerFilter() = default;
  virtual bool TakesPointer(int pointerId) const = 0;
};

// Handler interfaces, implemented by components. A handler receives the events of the topmost element
// under the pointer or of its nearest ancestor that implements the interface.

class IPointerDownHandler : public Tracked<IPointerDownHandler> {
 public:
  virtual void OnPointerDown(const PointerEventData& data) = 0;
};

// Sent to the element that received the press, wherever the pointer is released.
class IPointerUpHandler : public Tracked<IPointerUpHandler> {
 public:
  virtual void OnPointerUp(const PointerEventData& data) = 0;
};

// Press and release on the same element.
class IPointerClickHandler : public Tracked<IPointerClickHandler> {
 public:
  virtual void OnPointerClick(const PointerEventData& data) = 0;
};

// The drag handler found at the press captures the pointer: every move of that pointer is a drag,
// inside the element or not, until the release.
class IDragHandler : public Tracked<IDragHandler> {
 public:
  virtual void OnDragCaptured(const PointerEventData& /*data*/) {}
  virtual void OnDrag(const PointerEventData& data) = 0;
  virtual void OnDragReleased(const PointerEventData& /*data*/) {}
};

class IScrollHandler : public Tracked<IScrollHandler> {
 public:
  virtual void OnScroll(const PointerEventData& data) = 0;
};

}  // namespace quarnel::ui
