#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/Draw2D.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerEvents.h"

namespace quarnel {
class Input;
}

namespace quarnel::ui {

class UiSystem;

// Routes pointer events to the interface: the topmost raycast target under the pointer takes it (so a
// full-screen modal blocks what lies below); the nearest object up the hierarchy with handlers of the
// event's kind receives it, in every such handler it carries (a button and its click sound).
// Each pointer id is captured at its press: drags go to the drag handler found then until the release,
// inside the element or not; the release goes to the up handler found then; a click needs the release
// over the same click handler. Several pointers are tracked at once.
class EventSystem {
 public:
  explicit EventSystem(UiSystem& ui) : ui_(ui) {}

  // The frame's pointers and wheel, in pointer id order.
  void Dispatch(const Input& input);

  // Screen points in pixels, origin lower-left, as Input gives them.
  void PointerDown(int id, Vector2 screen);
  void PointerMove(int id, Vector2 screen);
  void PointerUp(int id, Vector2 screen);
  // delta in wheel steps, y up; goes to the scroll handlers under the mouse.
  void Scroll(Vector2 screen, Vector2 delta);
  // Press and release at the same point.
  void Tap(int id, Vector2 screen) {
    PointerDown(id, screen);
    PointerUp(id, screen);
  }

  // The topmost graphic that takes this pointer at this point; null over nothing.
  // Lays the canvases out first. The graphic is its scene's; do not keep it past the frame.
  Graphic* Raycast(Vector2 screen, int pointerId);
  bool IsPressed(int id) const { return pointers_.count(id) > 0; }

 private:
  template <class I>
  using Handlers = std::vector<typename Tracked<I>::Ref>;
  struct Capture {
    Vector2 position;
    Vector2 pressPosition;
    const Canvas* canvas = nullptr;
    Handlers<IPointerUpHandler> up;
    Handlers<IPointerClickHandler> click;
    Handlers<IDragHandler> drag;
    std::uint64_t clickObject = 0;  // ids of the objects whose handlers were taken; 0 for none
    std::uint64_t dragObject = 0;
    bool clickCancelled = false;
  };
  PointerEventData Data(int id, const Capture& capture, Vector2 screen) const;

  UiSystem& ui_;
  std::map<int, Capture> pointers_;
};

}  // namespace quarnel::ui
