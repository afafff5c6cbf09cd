/*
 * Turns a queue of input events into the state that one frame sees. The Queue methods only record;
 * BeginFrame resets the per-frame edges, takes the whole queue and applies it in order, passing
 * each event to NoteDevice and then to the key, pointer, mouse or gamepad handling. The getters
 * read the result, so their answers hold until the next BeginFrame, except that the key getters
 * also check the current text focus. A pointer release may go back into the queue for the next
 * frame, so that a quick tap is seen.
 */
#include "platform/engine/Input.h"

#include <algorithm>
#include <cmath>

namespace quarnel {

// The swallowed mark covers what the focus alone would miss: when Escape makes a field give up the
// keyboard, textFocus_ is null at once, but the mark still hides Escape until its release has
// passed.
bool Input::Typing(Key key) const {
  return textFocus_ || swallowed_[static_cast<std::size_t>(key)];
}
bool Input::GetKey(Key key) const {
  return held_[static_cast<std::size_t>(key)] && !Typing(key);
}
bool Input::GetKeyDown(Key key) const {
  return down_[static_cast<std::size_t>(key)] && !Typing(key);
}
bool Input::GetKeyUp(Key key) const {
  return up_[static_cast<std::size_t>(key)] && !Typing(key);
}

bool Input::GetMouseButton(MouseButton button) const {
  return mouseHeld_[static_cast<std::size_t>(button)];
}
bool Input::GetMouseButtonDown(MouseButton button) const {
  return mouseDown_[static_cast<std::size_t>(button)];
}

float Input::GetGamepadAxis(GamepadAxis axis) const {
  return axes_[static_cast<std::size_t>(axis)];
}
bool Input::GetGamepadButton(GamepadButton button) const {
  return padHeld_[static_cast<std::size_t>(button)];
}
bool Input::GetGamepadButtonDown(GamepadButton button) const {
  return padDown_[static_cast<std::size_t>(button)];
}

bool Input::GetButtonDown(std::string_view button) const {
  // Going through GetKeyDown keeps an Escape typed into a text field from counting as Cancel.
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
void Input::QueueText(std::string_view utf8) {
  if (utf8.empty()) return;
  // The event stores where its bytes lie in queuedText_: after "ab", a queued "c" gets offset 2
  // and length 1. Bytes and events must therefore be swapped and cleared together.
  queue_.push_back(
      {EventKind::Text, Key::None, static_cast<int>(queuedText_.size()), {}, static_cast<int>(utf8.size())});
  queuedText_.append(utf8);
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

void Input::QueueMouseButtonDown(MouseButton button) {
  queue_.push_back({EventKind::MouseButtonDown, Key::None, 0, {}, static_cast<int>(button)});
}
void Input::QueueMouseButtonUp(MouseButton button) {
  queue_.push_back({EventKind::MouseButtonUp, Key::None, 0, {}, static_cast<int>(button)});
}
void Input::QueueGamepadConnected(int id) {
  queue_.push_back({EventKind::GamepadConnected, Key::None, id, {}});
}
void Input::QueueGamepadDisconnected(int id) {
  queue_.push_back({EventKind::GamepadDisconnected, Key::None, id, {}});
}
void Input::QueueGamepadAxis(int id, GamepadAxis axis, float value) {
  // The value travels in position.x, unclamped; ApplyGamepad limits it.
  queue_.push_back({EventKind::GamepadAxis, Key::None, id, {value, 0}, static_cast<int>(axis)});
}
void Input::QueueGamepadButtonDown(int id, GamepadButton button) {
  queue_.push_back({EventKind::GamepadButtonDown, Key::None, id, {}, static_cast<int>(button)});
}
void Input::QueueGamepadButtonUp(int id, GamepadButton button) {
  queue_.push_back({EventKind::GamepadButtonUp, Key::None, id, {}, static_cast<int>(button)});
}

void Input::ApplyGamepad(const Event& e) {
  if (e.kind == EventKind::GamepadConnected) {
    // A repeated connect must not list an id twice, since the list's order decides which
    // controller is current.
    if (std::find(gamepads_.begin(), gamepads_.end(), e.id) == gamepads_.end()) gamepads_.push_back(e.id);
    return;
  }
  // Worked out before the erase below, which would put the next controller in front.
  const bool current = !gamepads_.empty() && gamepads_.front() == e.id;
  const auto code = static_cast<std::size_t>(e.code);
  switch (e.kind) {
    case EventKind::GamepadDisconnected:
      std::erase(gamepads_, e.id);
      // The next controller starts at rest; nothing stays held from the one that left.
      if (current) {
        axes_.fill(0);
        padHeld_.fill(false);
      }
      break;
    case EventKind::GamepadAxis:
      if (current && code < kAxes) axes_[code] = std::clamp(e.position.x, -1.0f, 1.0f);
      break;
    case EventKind::GamepadButtonDown:
      if (current && code < kPadButtons) {
        if (!padHeld_[code]) padDown_[code] = true;
        padHeld_[code] = true;
      }
      break;
    case EventKind::GamepadButtonUp:
      if (current && code < kPadButtons) padHeld_[code] = false;
      break;
    default:
      break;
  }
}

// Runs before the event is applied, so axis values are still unclamped here. Releases, typed text
// and connects leave the device as it was.
void Input::NoteDevice(const Event& e) {
  // A stick this far out is being pushed, not resting off centre.
  constexpr float kPushed = 0.5f;
  const bool currentPad = !gamepads_.empty() && gamepads_.front() == e.id;
  switch (e.kind) {
    case EventKind::KeyDown:
      lastDevice_ = InputDevice::Keyboard;
      break;
    case EventKind::PointerDown:
    case EventKind::PointerMove:
      lastDevice_ = IsTouchPointer(e.id) ? InputDevice::Touch : InputDevice::Mouse;
      break;
    case EventKind::MouseMove:
    case EventKind::MouseButtonDown:
    case EventKind::Scroll:
      lastDevice_ = InputDevice::Mouse;
      break;
    case EventKind::GamepadButtonDown:
      if (currentPad) lastDevice_ = InputDevice::Gamepad;
      break;
    case EventKind::GamepadAxis:
      // An axis value of 0.4 leaves the device unchanged, while -0.6 switches to the gamepad.
      if (currentPad && std::fabs(e.position.x) >= kPushed) lastDevice_ = InputDevice::Gamepad;
      break;
    default:
      break;
  }
}

void Input::ApplyKey(const Event& e) {
  const auto k = static_cast<std::size_t>(e.key);
  if (e.kind == EventKind::KeyUp) {
    // Only a key known to be down gives an up edge; a stray release is ignored. A press and
    // release in one frame leave both edges set and held_ false.
    if (held_[k]) up_[k] = true;
    held_[k] = false;
    return;
  }
  // Auto-repeat arrives as more KeyDown events: held_ blocks a second down edge, while the switch
  // below still adds a character for each repeat.
  if (!held_[k]) down_[k] = true;
  held_[k] = true;
  if (textFocus_) swallowed_[k] = true;
  switch (e.key) {
    case Key::Backspace:
      text_ += kBackspace;
      break;
    case Key::Return:
      text_ += kSubmit;
      break;
    case Key::Escape:
      text_ += kCancel;
      break;
    default:
      break;
  }
}

void Input::BeginFrame() {
  down_.fill(false);
  up_.fill(false);
  mouseDown_.fill(false);
  padDown_.fill(false);
  scrollDelta_ = {};
  text_.clear();
  // A swallowed key stays hidden through the frame of its release.
  for (std::size_t k = 0; k < kKeys; ++k)
    if (!held_[k]) swallowed_[k] = false;
  // Pointers released last frame are gone; the others start the frame still.
  std::erase_if(pointers_, [](const Pointer& p) { return p.phase == PointerPhase::Ended; });
  for (Pointer& p : pointers_) {
    p.phase = PointerPhase::Stationary;
    p.deltaPosition = {};
  }
  // After the swap queue_ collects for the next frame, so the loop can push to it without
  // disturbing the vector it walks.
  std::swap(applying_, queue_);
  queue_.clear();
  std::swap(applyingText_, queuedText_);
  queuedText_.clear();
  for (const Event& e : applying_) {
    NoteDevice(e);
    switch (e.kind) {
      case EventKind::KeyDown:
      case EventKind::KeyUp:
        ApplyKey(e);
        break;
      case EventKind::Text:
        text_.append(applyingText_, static_cast<std::size_t>(e.id), static_cast<std::size_t>(e.code));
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
        // Moves and releases of a pointer that is not pressed stop here; for pointer 0 the mouse
        // position has been updated already.
        if (it == pointers_.end() || it->phase == PointerPhase::Ended) break;
        // A tap whose down and up arrive together shows as Began this frame; the next BeginFrame
        // makes it Stationary, then the requeued release makes it Ended, and the one after removes
        // it.
        if (e.kind == EventKind::PointerUp && it->phase == PointerPhase::Began) {
          queue_.push_back(e);  // pressed and released within one frame: the release waits a frame
          break;
        }
        // Deltas add up over the frame: from (10, 10), moves to (14, 10) and (15, 12) give (5, 2).
        // A pointer that began this frame collects them too but stays Began.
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
      case EventKind::MouseButtonDown:
        if (static_cast<std::size_t>(e.code) < kMouseButtons) {
          if (!mouseHeld_[e.code]) mouseDown_[e.code] = true;
          mouseHeld_[e.code] = true;
        }
        break;
      case EventKind::MouseButtonUp:
        if (static_cast<std::size_t>(e.code) < kMouseButtons) mouseHeld_[e.code] = false;
        break;
      default:
        // Only the gamepad kinds reach this; a new event kind without its own case would be taken
        // for one of them.
        ApplyGamepad(e);
        break;
    }
  }
  applying_.clear();
  applyingText_.clear();
  // Restores id order after new pointers were appended, so a pressed mouse, pointer 0, comes
  // before touches.
  std::sort(pointers_.begin(), pointers_.end(),
            [](const Pointer& a, const Pointer& b) { return a.id < b.id; });
}

}  // namespace quarnel
