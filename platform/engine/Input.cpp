#include "platform/engine/Input.h"

#include <algorithm>

namespace quarnel {

bool Input::GetKey(Key key) const {
  return held_[static_cast<std::size_t>(key)];
}
bool Input::GetKeyDown(Key key) const {
  return down_[static_cast<std::size_t>(key)];
}
bool Input::GetKeyUp(Key key) const {
  return up_[static_cast<std::size_t>(key)];
}

bool Input::GetButtonDown(std::string_view button) const {
  if (button == "Cancel") return GetKeyDown(Key::Escape);
  return false;
}

const Pointer* Input::GetPointer(int id) const {
  for (const Pointer& p : pointers_)
    if (p.id == id) return &p;
  return nullptr;
}

void Input::QueueKeyDown(Key key) {
  queue_.push_back({EventKind::KeyDown, key, 0, {}});
}
void Input::QueueKeyUp(Key key) {
  queue_.push_back({EventKind::KeyUp, key, 0, {}});
}
void Input::QueuePointerDown(int id, Vector2 position) {
  queue_.push_back({EventKind::PointerDown, Key::None, id, position});
}
void Input::QueuePointerMove(int id, Vector2 position) {
  queue_.push_back({EventKind::PointerMove, Key::None, id, position});
}
void Input::QueuePointerUp(int id, Vector2 position) {
  queue_.push_back({EventKind::PointerUp, Key::None, id, position});
}
void Input::QueueMouseMove(Vector2 position) {
  queue_.push_back({EventKind::MouseMove, Key::None, 0, position});
}
void Input::QueueScroll(Vector2 delta) {
  queue_.push_back({EventKind::Scroll, Key::None, 0, delta});
}

void Input::BeginFrame() {
  down_.fill(false);
  up_.fill(false);
  scrollDelta_ = {};
  // Pointers released last frame are gone; the others start the frame still.
  std::erase_if(pointers_, [](const Pointer& p) { return p.phase == PointerPhase::Ended; });
  for (Pointer& p : pointers_) {
    p.phase = PointerPhase::Stationary;
    p.deltaPosition = {};
  }
  std::swap(applying_, queue_);
  queue_.clear();
  for (const Event& e : applying_) {
    const auto k = static_cast<std::size_t>(e.key);
    switch (e.kind) {
      case EventKind::KeyDown:
        if (!held_[k]) down_[k] = true;
        held_[k] = true;
        break;
      case EventKind::KeyUp:
        if (held_[k]) up_[k] = true;
        held_[k] = false;
        break;
      case EventKind::PointerDown: {
        if (e.id == 0) mousePosition_ = e.position;
        auto it =
            std::find_if(pointers_.begin(), pointers_.end(), [&](const Pointer& p) { return p.id == e.id; });
        if (it == pointers_.end()) {
          pointers_.push_back({e.id, e.position, {}, PointerPhase::Began});
        } else if (it->phase == PointerPhase::Ended) {
          *it = {e.id, e.position, {}, PointerPhase::Began};  // up and down again within one frame
        }
        break;
      }
      case EventKind::PointerMove:
      case EventKind::PointerUp: {
        if (e.id == 0) mousePosition_ = e.position;
        auto it =
            std::find_if(pointers_.begin(), pointers_.end(), [&](const Pointer& p) { return p.id == e.id; });
        if (it == pointers_.end() || it->phase == PointerPhase::Ended) break;
        if (e.kind == EventKind::PointerUp && it->phase == PointerPhase::Began) {
          queue_.push_back(e);  // pressed and released within one frame: the release waits a frame
          break;
        }
        it->deltaPosition += e.position - it->position;
        it->position = e.position;
        if (e.kind == EventKind::PointerUp)
          it->phase = PointerPhase::Ended;
        else if (it->phase != PointerPhase::Began)
          it->phase = PointerPhase::Moved;
        break;
      }
      case EventKind::MouseMove:
        mousePosition_ = e.position;
        break;
      case EventKind::Scroll:
        scrollDelta_ += e.position;
        break;
    }
  }
  applying_.clear();
  std::sort(pointers_.begin(), pointers_.end(),
            [](const Pointer& a, const Pointer& b) { return a.id < b.id; });
}

}  // namespace quarnel
