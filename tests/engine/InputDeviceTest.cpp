/*
 * Drives Input with queued device events and reads the state a game would see. Queued events wait
 * for the next frame, so the tests queue, step and then read; a change of text focus is the
 * exception and acts at once. Edges such as a key going down last one frame, while held state
 * stays until the release. Controller events first pass through GamepadEvents, which turns SDL
 * events into queued ones. The last test covers Device, with its clock, clipboard and locale
 * names.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/engine/Device.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GamepadEvents.h"
#include "platform/engine/Input.h"
#include "tests/support/EngineHarness.h"

namespace quarnel::testing {
namespace {

class InputTest : public ::testing::Test {
 protected:
  Input& input() { return h.engine().input(); }
  EngineHarness h;
};

TEST_F(InputTest, KeysGoDownForOneFrameAndCancelIsEscape) {
  h.PressKey(Key::F12);
  EXPECT_FALSE(input().GetKeyDown(Key::F12));  // takes effect with the next frame
  h.Step();
  EXPECT_TRUE(input().GetKeyDown(Key::F12));
  EXPECT_TRUE(input().GetKey(Key::F12));
  // A frame without events: the edge is gone while the key still counts as held.
  h.Step();
  EXPECT_FALSE(input().GetKeyDown(Key::F12));
  EXPECT_TRUE(input().GetKey(Key::F12));
  h.ReleaseKey(Key::F12);
  h.Step();
  EXPECT_TRUE(input().GetKeyUp(Key::F12));
  EXPECT_FALSE(input().GetKey(Key::F12));

  // Press and release are queued together, yet the press is seen for a whole frame, and after the
  // next one the key is up.
  h.TapKey(Key::Escape);
  h.Step();
  EXPECT_TRUE(input().GetButtonDown("Cancel"));
  EXPECT_FALSE(input().GetButtonDown("Jump"));
  h.Step();
  EXPECT_FALSE(input().GetButtonDown("Cancel"));
  EXPECT_FALSE(input().GetKey(Key::Escape));
}

// Typed text and editing keys share one sequence: Backspace, Return and Escape enter it as \b, \n
// and \x1b at the place where they were pressed, and an empty text adds nothing.
TEST_F(InputTest, TypedTextKeepsItsOrderWithTheEditingKeysForOneFrame) {
  input().QueueText("hé");
  h.PressKey(Key::Backspace);
  input().QueueText("д");
  h.PressKey(Key::Return);
  h.PressKey(Key::Escape);
  input().QueueText("");
  EXPECT_EQ(input().inputString(), "");  // takes effect with the next frame
  h.Step();
  EXPECT_EQ(input().inputString(), "hé\bд\n\x1b");
  // The three keys from before are still down, so this frame shows that a held key does not enter
  // its character again.
  input().QueueText("x");
  h.Step();
  EXPECT_EQ(input().inputString(), "x") << "last frame's text is gone; held keys add nothing";
  h.Step();
  EXPECT_EQ(input().inputString(), "");
}

TEST_F(InputTest, TextFocusHidesTheKeyboardFromTheGameUntilEachKeyIsReleased) {
  // Only the address matters: it identifies the owner of the focus, and the value plays no part.
  const int field = 0;
  h.PressKey(Key::W);  // held from before the focus
  h.Step();
  ASSERT_TRUE(input().GetKey(Key::W));

  input().SetTextFocus(&field);
  // No step in between: taking the focus hides even a key that is already held.
  EXPECT_FALSE(input().GetKey(Key::W));
  h.PressKey(Key::A);
  h.PressKey(Key::Escape);
  h.Step();
  EXPECT_FALSE(input().GetKeyDown(Key::A));
  EXPECT_FALSE(input().GetButtonDown("Cancel"));
  EXPECT_EQ(input().inputString(), "\x1b") << "the field still sees its keys";

  // The field lets go in the frame of the Escape: that press stays hidden from the rest of the frame.
  input().ReleaseTextFocus(&field);
  EXPECT_FALSE(input().GetButtonDown("Cancel"));
  // A went down under the focus and is still held, so it stays hidden until its release, unlike W,
  // whose press the game had seen.
  EXPECT_FALSE(input().GetKey(Key::A));
  EXPECT_TRUE(input().GetKey(Key::W)) << "pressed before the focus, it reads again";
  h.ReleaseKey(Key::A);
  h.ReleaseKey(Key::Escape);
  h.Step();
  EXPECT_FALSE(input().GetKeyUp(Key::A)) << "no release of a press the game never saw";
  // After the hidden release, a new press counts as an ordinary one.
  h.PressKey(Key::A);
  h.Step();
  EXPECT_TRUE(input().GetKeyDown(Key::A));
}

TEST_F(InputTest, OnlyTheOwnerOfTheTextFocusGivesItBack) {
  const int first = 0, second = 0;
  input().SetTextFocus(&first);
  input().SetTextFocus(&second);
  // The first owner lost the focus when the second took it, so its late release must not take it
  // from the second.
  input().ReleaseTextFocus(&first);
  EXPECT_EQ(input().textFocus(), &second);
  input().ReleaseTextFocus(&second);
  EXPECT_EQ(input().textFocus(), nullptr);
}

TEST_F(InputTest, PointersCarryIdsPhasesAndDeltas) {
  h.PointerDown(0, {10, 10});
  h.PointerDown(2, {100, 50});
  h.Step();
  ASSERT_EQ(input().touchCount(), 2u);
  EXPECT_EQ(input().GetTouch(0).id, 0);
  EXPECT_EQ(input().GetTouch(0).phase, PointerPhase::Began);
  // Two moves within one frame add up to a single delta, from the position at the last frame to
  // the newest: (110 - 100, 40 - 50) is (10, -10).
  h.PointerMove(2, {104, 47});
  h.PointerMove(2, {110, 40});
  h.Step();
  const Pointer* finger = input().GetPointer(2);
  ASSERT_NE(finger, nullptr);
  EXPECT_EQ(finger->phase, PointerPhase::Moved);
  EXPECT_EQ(finger->deltaPosition, (Vector2{10, -10}));
  // Pointer 0 had no event in this frame but is still down, so it is reported as stationary and
  // not dropped.
  EXPECT_EQ(input().GetPointer(0)->phase, PointerPhase::Stationary);
  h.PointerUp(2, {110, 40});
  h.Step();
  // The lifted pointer stays for one frame as Ended, so the release can be seen, and is gone in
  // the next.
  EXPECT_EQ(input().GetPointer(2)->phase, PointerPhase::Ended);
  h.Step();
  EXPECT_EQ(input().GetPointer(2), nullptr);
  EXPECT_EQ(input().touchCount(), 1u);
}

// The release is held back by a frame; handled together, the press would be lost to code that
// looks once a frame.
TEST_F(InputTest, APressAndReleaseWithinOneFrameIsSeenAsBothInTurn) {
  h.PointerDown(0, {5, 5});
  h.PointerUp(0, {5, 5});
  h.Step();
  ASSERT_NE(input().GetPointer(0), nullptr);
  EXPECT_EQ(input().GetPointer(0)->phase, PointerPhase::Began);
  h.Step();
  EXPECT_EQ(input().GetPointer(0)->phase, PointerPhase::Ended);
}

// The window's controller events as the queue sees them: sticks scaled to [-1, 1] with y up, buttons with
// their edge; only the first connected controller counts, and the next one takes over at rest.
TEST_F(InputTest, ControllerEventsDriveTheCurrentControllerOnly) {
  // Both helpers also check that Handle returns true, its sign that it took the event; a key event
  // further down must give false.
  GamepadEvents pads;
  auto axis = [&](int id, Uint8 which, Sint16 value) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.which = id;
    e.caxis.axis = which;
    e.caxis.value = value;
    EXPECT_TRUE(pads.Handle(e, input()));
  };
  auto button = [&](int id, Uint8 which, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
    e.cbutton.which = id;
    e.cbutton.button = which;
    EXPECT_TRUE(pads.Handle(e, input()));
  };
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  EXPECT_FALSE(pads.Handle(key, input()));

  input().QueueGamepadConnected(3);
  input().QueueGamepadConnected(4);
  // SDL counts a stick's y downwards, so the far negative value means fully up and reads as 1.
  axis(3, SDL_CONTROLLER_AXIS_LEFTY, -32767);
  // Dividing -32768 by 32767 gives slightly less than -1, so the exact -1 expected below needs the
  // value limited to the range.
  axis(3, SDL_CONTROLLER_AXIS_RIGHTX, -32768);  // the far end is one step longer
  // Controller 4 is connected but not current, so its full push must leave LeftX at 0.
  axis(4, SDL_CONTROLLER_AXIS_LEFTX, 32767);
  button(3, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, true);
  h.Step();
  EXPECT_TRUE(input().gamepadConnected());
  EXPECT_FLOAT_EQ(input().GetGamepadAxis(GamepadAxis::LeftY), 1);
  EXPECT_FLOAT_EQ(input().GetGamepadAxis(GamepadAxis::RightX), -1);
  EXPECT_FLOAT_EQ(input().GetGamepadAxis(GamepadAxis::LeftX), 0);
  EXPECT_TRUE(input().GetGamepadButtonDown(GamepadButton::RightShoulder));
  h.Step();
  EXPECT_FALSE(input().GetGamepadButtonDown(GamepadButton::RightShoulder));
  EXPECT_TRUE(input().GetGamepadButton(GamepadButton::RightShoulder));

  // Controller 4 takes over in the same frame. The stick and the button that 3 left pushed must
  // not carry over to it.
  input().QueueGamepadDisconnected(3);
  h.Step();
  EXPECT_TRUE(input().gamepadConnected());
  EXPECT_FLOAT_EQ(input().GetGamepadAxis(GamepadAxis::LeftY), 0);
  EXPECT_FALSE(input().GetGamepadButton(GamepadButton::RightShoulder));
  // 16384 of 32767 is about 0.50002, hence the tolerance.
  axis(4, SDL_CONTROLLER_AXIS_LEFTX, 16384);
  h.Step();
  EXPECT_NEAR(input().GetGamepadAxis(GamepadAxis::LeftX), 0.5f, 1e-3f);
  input().QueueGamepadDisconnected(4);
  h.Step();
  EXPECT_FALSE(input().gamepadConnected());
}

// The last device used, event by event: the touch overlay follows it. A controller stick resting off
// centre and a controller that is not the current one do not count.
TEST_F(InputTest, TheLastDeviceUsedIsTheLastKeyMouseTouchOrControllerEvent) {
  EXPECT_EQ(input().lastDevice(), InputDevice::None);
  input().QueueGamepadConnected(5);
  // Connected second, so it is not the current controller, and its button in the table below must
  // not count.
  input().QueueGamepadConnected(6);
  h.Step();
  EXPECT_EQ(input().lastDevice(), InputDevice::None) << "plugging a controller in is no use of it";
  struct Case {
    const char* what;
    std::function<void()> queue;
    InputDevice expected;
  };
  // The rows build on each other: an event that does not count expects the device of the row
  // before it. The stick at 0.3 and controller 6 leave Touch in place, and releasing W leaves
  // Gamepad. The drag moves finger 2, which the first row put down.
  const std::vector<Case> cases = {
      {"a finger down",
       [&] {
         input().QueuePointerDown(2, {10, 10});
       },
       InputDevice::Touch},
      {"a resting stick", [&] { input().QueueGamepadAxis(5, GamepadAxis::LeftX, 0.3f); }, InputDevice::Touch},
      {"another controller", [&] { input().QueueGamepadButtonDown(6, GamepadButton::South); },
       InputDevice::Touch},
      {"the mouse moved",
       [&] {
         input().QueueMouseMove({40, 40});
       },
       InputDevice::Mouse},
      {"the finger dragged",
       [&] {
         input().QueuePointerMove(2, {20, 10});
       },
       InputDevice::Touch},
      {"a key", [&] { input().QueueKeyDown(Key::W); }, InputDevice::Keyboard},
      {"the mouse pressed",
       [&] {
         input().QueuePointerDown(kMousePointer, {40, 40});
       },
       InputDevice::Mouse},
      {"a pushed stick", [&] { input().QueueGamepadAxis(5, GamepadAxis::RightY, -0.9f); },
       InputDevice::Gamepad},
      {"the wheel",
       [&] {
         input().QueueScroll({0, 1});
       },
       InputDevice::Mouse},
      {"a controller button", [&] { input().QueueGamepadButtonDown(5, GamepadButton::RightShoulder); },
       InputDevice::Gamepad},
      {"a key released", [&] { input().QueueKeyUp(Key::W); }, InputDevice::Gamepad},
      {"the right mouse button", [&] { input().QueueMouseButtonDown(MouseButton::Right); },
       InputDevice::Mouse},
  };
  // One Input serves the whole table, so reordering the rows would change what is expected of
  // them.
  for (const Case& c : cases) {
    c.queue();
    h.Step();
    EXPECT_EQ(input().lastDevice(), c.expected) << c.what;
  }
}

TEST(Device, HeadlessPlatformOperations) {
  EngineHarness h;
  Device& d = h.engine().device();
  EXPECT_EQ(d.targetFrameRate(), 60);
  d.SetSleepTimeout(-1);
  EXPECT_EQ(d.sleepTimeout(), -1);
  // The device keeps the address, which lets the test read back what was asked for.
  d.OpenURL("https://example.org/privacy");
  EXPECT_EQ(d.lastOpenedURL(), "https://example.org/privacy");
  d.SetClipboard("PLAYER-1234");
  EXPECT_EQ(d.clipboard(), "PLAYER-1234");
  // One second before midnight at the end of a year: a date taken in a zone ahead of UTC would
  // already show the next day and year.
  d.SetUtcClock([] { return std::time_t{1767225599}; });  // 2025-12-31 23:59:59 UTC
  EXPECT_EQ(d.utcDate(), "2025-12-31");
  struct Case {
    const char* locale;
    const char* tag;
  };
  // The encoding after the dot and the modifier after the @ are dropped, and the underscore
  // becomes a hyphen. "C" and "POSIX" name no language and fall back to en-US, while "fr" stays
  // without a country.
  for (const Case& c : {Case{"ru_RU.UTF-8", "ru-RU"}, Case{"en_US", "en-US"}, Case{"C", "en-US"},
                        Case{"POSIX", "en-US"}, Case{"de_DE@euro", "de-DE"}, Case{"fr", "fr"}})
    EXPECT_EQ(Device::LanguageFromLocale(c.locale), c.tag) << c.locale;
}

}  // namespace
}  // namespace quarnel::testing
