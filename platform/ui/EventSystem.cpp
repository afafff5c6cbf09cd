/*
 * Turns pointer phases and wheel steps into handler calls. A press runs Raycast, which walks the
 * canvases with a HitTest, and stores the handlers it finds in pointers_ under the pointer's id.
 * Moves and the release work from that capture, and an id without one is ignored; a possible click
 * raycasts once more to learn what lies under the release. Handlers can destroy components or end
 * presses while they run, so a capture holds tracked references and object ids instead of plain
 * pointers.
 */
#include "platform/ui/EventSystem.h"

#include "platform/core/Log.h"
#include "platform/engine/Input.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasWalk.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScreenPoint.h"
#include "platform/ui/UiSystem.h"

namespace quarnel::ui {

namespace {

// A drag that carries another handler this far (pixels) from the press is no longer a click.
constexpr float kClickSlop = 10;

// A component that is not a Behaviour has no enabled state to ask for, so it counts as live.
bool Live(const Component& component) {
  const auto* behaviour = dynamic_cast<const Behaviour*>(&component);
  return !behaviour || behaviour->isActiveAndEnabled();
}

// The nearest object, from this one up, with a live handler of kind I; null when none.
template <class I>
SceneObject* HandlerObject(SceneObject* from) {
  for (SceneObject* o = from; o; o = o->parent())
    for (const auto& component : o->components())
      if (dynamic_cast<I*>(component.get()) && Live(*component)) return o;
  return nullptr;
}

template <class I>
std::vector<typename Tracked<I>::Ref> HandlersOn(SceneObject* object) {
  std::vector<typename Tracked<I>::Ref> out;
  if (!object) return out;
  for (const auto& component : object->components())
    if (I* handler = dynamic_cast<I*>(component.get()); handler && Live(*component))
      out.emplace_back(handler);
  return out;
}

// Calls each handler still alive, behind the exception barrier; handlers may destroy or disable one
// another meanwhile.
template <class I, class F>
void Deliver(const std::vector<typename Tracked<I>::Ref>& handlers, F&& call) {
  for (const auto& ref : handlers)
    if (I* handler = ref.get()) Guarded("pointer handler", [&] { call(*handler); });
}

bool InsideBox(const render::Rect& box, Vector2 p) {
  return p.x >= box.x && p.y >= box.y && p.x <= box.xMax() && p.y <= box.yMax();
}

// One refusing filter is enough. The graphic is then skipped as if absent, and the pointer can
// still hit what was drawn below it.
bool TurnsAway(const SceneObject& object, int pointerId) {
  for (const auto& component : object.components())
    if (const auto* filter = dynamic_cast<const IPointerFilter*>(component.get());
        filter && Live(*component) && !filter->TakesPointer(pointerId))
      return true;
  return false;
}

// Overwrites hit with each graphic that accepts the point; as the walk follows draw order, the one
// left at the end is the topmost.
class HitTest final : public CanvasVisitor {
 public:
  HitTest(Vector2 screen, int pointerId) : screen_(screen), pointerId_(pointerId) {}

  void Visit(Graphic& graphic, float, bool raycast) override {
    if (!raycast || !graphic.isActiveAndEnabled() || hiddenDepth_ > 0) return;
    if (TurnsAway(graphic.object(), pointerId_)) return;
    Vector2 local;
    const RectTransform& rect = graphic.rectTransform();
    if (ScreenPointToLocalPointInRectangle(rect, screen_, local) && rect.rect().Contains(local))
      hit = &graphic;
  }
  // Masks nest, so hiddenDepth_ counts the open ones that miss the pointer, and masks_ remembers
  // which those were so that PopMask undoes the right count. With an outer miss and an inner hit
  // the depth stays 1 until the outer mask is popped.
  void PushMask(const render::Rect& box) override {
    masks_.push_back(InsideBox(box, screen_));
    if (!masks_.back()) ++hiddenDepth_;
  }
  void PopMask() override {
    if (!masks_.back()) --hiddenDepth_;
    masks_.pop_back();
  }

  Graphic* hit = nullptr;

 private:
  Vector2 screen_;
  int pointerId_;
  std::vector<bool> masks_;
  int hiddenDepth_ = 0;
};

}  // namespace

Graphic* EventSystem::Raycast(Vector2 screen, int pointerId) {
  const std::vector<Canvas*>& roots = ui_.Prepare();
  // Top first: the last canvas drawn, and inside it the last element drawn.
  for (auto it = roots.rbegin(); it != roots.rend(); ++it) {
    // Made anew for each canvas, so no mask state or hit carries over from another one.
    HitTest test(screen, pointerId);
    WalkCanvas(**it, test);
    if (test.hit) return test.hit;
  }
  return nullptr;
}

// The delta is taken from the capture's last position, so this must run before that position is
// updated.
PointerEventData EventSystem::Data(int id, const Capture& capture, Vector2 screen) const {
  PointerEventData data;
  data.pointerId = id;
  data.position = screen;
  data.delta = screen - capture.position;
  data.pressPosition = capture.pressPosition;
  data.canvas = capture.canvas;
  return data;
}

void EventSystem::PointerDown(int id, Vector2 screen) {
  // A second press of an id still held first ends the old one at its last known position, so its
  // handlers get their release, and possibly a click, before the capture is replaced.
  if (pointers_.count(id)) PointerUp(id, pointers_[id].position);
  Graphic* hit = Raycast(screen, id);
  if (!hit) return;
  Capture capture;
  capture.position = capture.pressPosition = screen;
  if (const Canvas* canvas = hit->canvas()) capture.canvas = canvas->rootCanvas();
  SceneObject* object = &hit->object();
  capture.up = HandlersOn<IPointerUpHandler>(HandlerObject<IPointerUpHandler>(object));
  SceneObject* clickObject = HandlerObject<IPointerClickHandler>(object);
  capture.click = HandlersOn<IPointerClickHandler>(clickObject);
  capture.clickObject = clickObject ? clickObject->id() : 0;
  SceneObject* dragObject = HandlerObject<IDragHandler>(object);
  capture.drag = HandlersOn<IDragHandler>(dragObject);
  capture.dragObject = dragObject ? dragObject->id() : 0;
  const auto down = HandlersOn<IPointerDownHandler>(HandlerObject<IPointerDownHandler>(object));
  const PointerEventData data = Data(id, capture, screen);
  // Stored before any handler runs, so that a down handler already sees the pointer as pressed and
  // can release it. The local capture is moved from here on, which is why data is built first.
  pointers_[id] = std::move(capture);
  Deliver<IPointerDownHandler>(down, [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
  // The down handlers may have released this pointer already.
  if (const auto found = pointers_.find(id); found != pointers_.end())
    Deliver<IDragHandler>(found->second.drag, [&](IDragHandler& h) { h.OnDragCaptured(data); });
}

void EventSystem::PointerMove(int id, Vector2 screen) {
  const auto found = pointers_.find(id);
  if (found == pointers_.end()) return;
  Capture& capture = found->second;
  const PointerEventData data = Data(id, capture, screen);
  capture.position = screen;
  if (capture.dragObject == 0) return;
  // Applies when dragging belongs to another object than the click, such as a button inside a
  // scrolling list. A move of (6, 8) is exactly 10 pixels and keeps the click; (6, 9) is about
  // 10.8 and cancels it. The flag is not cleared when the pointer comes back.
  if (capture.dragObject != capture.clickObject && (screen - capture.pressPosition).magnitude() > kClickSlop)
    capture.clickCancelled = true;
  const auto drag = capture.drag;  // the map may change while handlers run
  Deliver<IDragHandler>(drag, [&](IDragHandler& h) { h.OnDrag(data); });
}

void EventSystem::PointerUp(int id, Vector2 screen) {
  const auto found = pointers_.find(id);
  if (found == pointers_.end()) return;
  // Taken out of the map before the handlers run, so they see the pointer as released, and a new
  // press of the same id from inside a handler is not erased afterwards.
  const Capture capture = std::move(found->second);
  pointers_.erase(found);
  const PointerEventData data = Data(id, capture, screen);
  Deliver<IPointerUpHandler>(capture.up, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
  Deliver<IDragHandler>(capture.drag, [&](IDragHandler& h) { h.OnDragReleased(data); });
  if (capture.clickObject == 0 || capture.clickCancelled) return;
  // Looks again after the up and drag handlers, which may have moved or closed things. Object ids
  // are compared, not graphics, so a press on a button's caption and a release on its background
  // still click.
  Graphic* over = Raycast(screen, id);
  SceneObject* overObject = over ? HandlerObject<IPointerClickHandler>(&over->object()) : nullptr;
  if (overObject && overObject->id() == capture.clickObject)
    Deliver<IPointerClickHandler>(capture.click, [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
}

void EventSystem::Scroll(Vector2 screen, Vector2 delta) {
  Graphic* hit = Raycast(screen, kMousePointer);  // the wheel is the mouse's
  if (!hit) return;
  PointerEventData data;
  data.position = screen;
  data.scrollDelta = delta;
  if (const Canvas* canvas = hit->canvas()) data.canvas = canvas->rootCanvas();
  const auto handlers = HandlersOn<IScrollHandler>(HandlerObject<IScrollHandler>(&hit->object()));
  Deliver<IScrollHandler>(handlers, [&](IScrollHandler& h) { h.OnScroll(data); });
}

void EventSystem::Dispatch(const Input& input) {
  for (const Pointer& p : input.pointers()) {
    switch (p.phase) {
      case PointerPhase::Began:
        PointerDown(p.id, p.position);
        break;
      case PointerPhase::Moved:
        PointerMove(p.id, p.position);
        break;
      case PointerPhase::Ended:
        // A release at a new point is first sent as a move, so drag handlers get the last stretch
        // and the slop check sees it. The release that follows then has a delta of zero.
        if (const auto found = pointers_.find(p.id);
            found != pointers_.end() && !(found->second.position == p.position))
          PointerMove(p.id, p.position);
        PointerUp(p.id, p.position);
        break;
      case PointerPhase::Stationary:
        break;
    }
  }
  // Handled after the pointers, so the wheel's raycast sees whatever their handlers changed.
  const Vector2 wheel = input.mouseScrollDelta();
  if (wheel.x != 0 || wheel.y != 0) Scroll(input.mousePosition(), wheel);
}

}  // namespace quarnel::ui
