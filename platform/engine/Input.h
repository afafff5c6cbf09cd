#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"

namespace quarnel {

enum class Key : std::uint8_t {
  None,
  A,
  B,
  C,
  D,
  E,
  F,
  G,
  H,
  I,
  J,
  K,
  L,
  M,
  N,
  O,
  P,
  Q,
  R,
  S,
  T,
  U,
  V,
  W,
  X,
  Y,
  Z,
  Alpha0,
  Alpha1,
  Alpha2,
  Alpha3,
  Alpha4,
  Alpha5,
  Alpha6,
  Alpha7,
  Alpha8,
  Alpha9,
  F1,
  F2,
  F3,
  F4,
  F5,
  F6,
  F7,
  F8,
  F9,
  F10,
  F11,
  F12,
  Escape,
  Space,
  Return,
  Backspace,
  Tab,
  LeftShift,
  RightShift,
  LeftControl,
  RightControl,
  LeftAlt,
  RightAlt,
  UpArrow,
  DownArrow,
  LeftArrow,
  RightArrow,
  Count
};

enum class PointerPhase { Began, Moved, Stationary, Ended };

enum class MouseButton : std::uint8_t { Left, Right, Middle, Count };

// A game controller's sticks, values in [-1, 1] with y up.
enum class GamepadAxis : std::uint8_t { LeftX, LeftY, RightX, RightY, Count };
enum class GamepadButton : std::uint8_t {
  South,
  East,
  West,
  North,
  LeftShoulder,
  RightShoulder,
  Back,
  Start,
  Count
};

// The mouse's left button is pointer 0, touch fingers are 1 and up.
inline constexpr int kMousePointer = 0;
inline constexpr bool IsTouchPointer(int pointerId) {
  return pointerId != kMousePointer;
}

// The kind of device the player used last; the touch overlay is for touch only.
enum class InputDevice : std::uint8_t { None, Mouse, Keyboard, Gamepad, Touch };

// A pressed pointer. Positions are screen pixels, origin bottom-left.
struct Pointer {
  int id = 0;
  Vector2 position;
  Vector2 deltaPosition;  // since the previous frame
  PointerPhase phase = PointerPhase::Began;
};

// Keys, the "Cancel" button (Escape, the device back key) and pointers as seen by this frame.
// Events (from the window or injected by tests) queue up and take effect at the start of the next frame.
class Input {
 public:
  // The game's keyboard: every key reads up while a text field has the keyboard, and so does a key
  // pressed while one had it, until its release (so the Escape that leaves a field opens no pause).
  bool GetKey(Key key) const;
  bool GetKeyDown(Key key) const;  // went down this frame
  bool GetKeyUp(Key key) const;
  // Named buttons: "Cancel" is Escape. Unknown names are never pressed.
  bool GetButtonDown(std::string_view button) const;

  // Text typed this frame, UTF-8, in the order it was typed; the editing keys appear in it as
  // kBackspace (also for each auto-repeat), kSubmit (Return) and kCancel (Escape).
  static constexpr char kBackspace = '\b';
  static constexpr char kSubmit = '\n';
  static constexpr char kCancel = '\x1b';
  std::string_view inputString() const { return text_; }
  // The text field that has the keyboard, null for none. The window starts text input (the on-screen
  // keyboard on touch devices) only while one has it.
  const void* textFocus() const { return textFocus_; }
  void SetTextFocus(const void* owner) { textFocus_ = owner; }
  // Gives the keyboard back only when that owner still has it.
  void ReleaseTextFocus(const void* owner) {
    if (textFocus_ == owner) textFocus_ = nullptr;
  }

  // Pointers pressed this frame, held, or released this frame (phase Ended), in id order.
  const std::vector<Pointer>& pointers() const { return pointers_; }
  // Null when that pointer is not in this frame's list; valid until the next BeginFrame.
  const Pointer* GetPointer(int id) const;
  // Touches are the pointers; the mouse counts as a touch while its button is held.
  std::size_t touchCount() const { return pointers_.size(); }
  const Pointer& GetTouch(std::size_t index) const { return pointers_.at(index); }
  // The last known mouse position, pressed or not.
  Vector2 mousePosition() const { return mousePosition_; }
  Vector2 mouseScrollDelta() const { return scrollDelta_; }  // wheel steps this frame, y up
  // Mouse buttons; the left one is also pointer 0.
  bool GetMouseButton(MouseButton button) const;
  bool GetMouseButtonDown(MouseButton button) const;  // went down this frame

  // One game controller at a time: the first connected. Its axes and buttons read zero and up while none is.
  bool gamepadConnected() const { return !gamepads_.empty(); }
  float GetGamepadAxis(GamepadAxis axis) const;
  bool GetGamepadButton(GamepadButton button) const;
  bool GetGamepadButtonDown(GamepadButton button) const;

  // The device of the last key press, mouse move or press, touch, or controller button or push; None
  // before any. A controller stick counts once it is pushed well beyond where a worn stick rests.
  InputDevice lastDevice() const { return lastDevice_; }

  // Event queue, for the window and for tests.
  void QueueKeyDown(Key key);
  void QueueKeyUp(Key key);
  // Typed text, UTF-8; may hold the editing characters above.
  void QueueText(std::string_view utf8);
  void QueuePointerDown(int id, Vector2 position);
  void QueuePointerMove(int id, Vector2 position);
  void QueuePointerUp(int id, Vector2 position);
  void QueueMouseMove(Vector2 position);
  void QueueScroll(Vector2 delta);
  void QueueMouseButtonDown(MouseButton button);
  void QueueMouseButtonUp(MouseButton button);
  // Controllers by their device id; the events of a controller that is not the current one are ignored.
  void QueueGamepadConnected(int id);
  void QueueGamepadDisconnected(int id);
  void QueueGamepadAxis(int id, GamepadAxis axis, float value);
  void QueueGamepadButtonDown(int id, GamepadButton button);
  void QueueGamepadButtonUp(int id, GamepadButton button);

  // Frame loop: applies the queued events and computes this frame's edges and phases.
  void BeginFrame();

 private:
  enum class EventKind {
    KeyDown,
    KeyUp,
    Text,
    PointerDown,
    PointerMove,
    PointerUp,
    MouseMove,
    Scroll,
    MouseButtonDown,
    MouseButtonUp,
    GamepadConnected,
    GamepadDisconnected,
    GamepadAxis,
    GamepadButtonDown,
    GamepadButtonUp
  };
  struct Event {
    EventKind kind;
    Key key = Key::None;
    int id = 0;
    Vector2 position;  // x holds an axis value
    int code = 0;      // mouse button, gamepad axis or button; a text's length (id is its offset)
  };
  static constexpr std::size_t kKeys = static_cast<std::size_t>(Key::Count);
  static constexpr std::size_t kMouseButtons = static_cast<std::size_t>(MouseButton::Count);
  static constexpr std::size_t kAxes = static_cast<std::size_t>(GamepadAxis::Count);
  static constexpr std::size_t kPadButtons = static_cast<std::size_t>(GamepadButton::Count);

  void ApplyGamepad(const Event& e);
  void ApplyKey(const Event& e);
  void NoteDevice(const Event& e);
  bool Typing(Key key) const;

  std::vector<Event> queue_;
  std::vector<Event> applying_;
  std::array<bool, kKeys> held_{};
  std::array<bool, kKeys> down_{};
  std::array<bool, kKeys> up_{};
  std::array<bool, kKeys> swallowed_{};  // pressed while a text field had the keyboard
  const void* textFocus_ = nullptr;
  std::string queuedText_;  // the text events' bytes
  std::string applyingText_;
  std::string text_;
  std::vector<Pointer> pointers_;
  Vector2 mousePosition_;
  Vector2 scrollDelta_;
  std::array<bool, kMouseButtons> mouseHeld_{};
  std::array<bool, kMouseButtons> mouseDown_{};
  std::vector<int> gamepads_;  // connected ids, the current one first
  std::array<float, kAxes> axes_{};
  std::array<bool, kPadButtons> padHeld_{};
  std::array<bool, kPadButtons> padDown_{};
  InputDevice lastDevice_ = InputDevice::None;
};

}  // namespace quarnel
