#include "combat/input/DesktopControls.h"
#include "combat/input/GUIControllsObject.h"
#include "combat/input/Joystick.h"
#include "data/ContextsRoot.h"
#include "data/generated/Global/Global.h"
#include "data/generated/Input/Input.h"
#include "data/generated/components/InputAudioComponents.h"
#include "platform/engine/Input.h"
#include "tests/ui/UiFixture.h"

using quarnel::Vector2;
using quarnel::ui::RectTransform;

namespace {

// A stick in the middle of an 800 x 600 overlay canvas: its rectangle 200 wide, the base 100 wide (radius
// 50), the knob inside the base; driven through the engine's pointer events.
class StickTest : public quarnel::ui::testing::UiFixture {
 protected:
  StickTest() { Contexts::sharedInstance().Reset(); }
  ~StickTest() override { Contexts::sharedInstance().Reset(); }

  template <class Stick>
  Stick& Make() {
    quarnel::ui::Canvas& canvas = MakeCanvas("HUD");
    RectTransform& area = MakeRect("Stick", canvas.object(), {0, 0}, {200, 200});
    area.object().AddComponent<quarnel::ui::Image>();
    area.object().SetActive(false);
    base = &MakeRect("Base", area.object(), {0, 0}, {100, 100});
    knob = &MakeRect("Knob", base->object(), {0, 0}, {40, 40});
    Stick& stick = area.object().AddComponent<Stick>();
    stick.background = base;
    stick.handle = knob;
    stick.deadZone = 0.1f;
    area.object().SetActive(true);
    ui().Prepare();
    return stick;
  }
  void Press(Vector2 at) {
    harness.PointerDown(1, at);
    harness.Step();
  }
  void Move(Vector2 at) {
    harness.PointerMove(1, at);
    harness.Step();
  }
  void Release(Vector2 at) {
    harness.PointerUp(1, at);
    harness.Step();
  }

  RectTransform* base = nullptr;
  RectTransform* knob = nullptr;
};

void ExpectNear(Vector2 actual, Vector2 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f);
  EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}

}  // namespace

TEST_F(StickTest, AFixedStickFollowsOneFinger) {
  auto& stick = Make<FixedJoystick>();
  Press({425, 300});
  EXPECT_TRUE(stick.touched());
  ExpectNear(stick.input(), {0.5f, 0});
  ExpectNear(knob->anchoredPosition(), {25, 0});
  Move({402, 300});  // inside the dead zone
  ExpectNear(stick.input(), {0, 0});
  Move({400, 900});  // far outside the rectangle: still this stick's drag, clamped to the rim
  ExpectNear(stick.input(), {0, 1});
  ExpectNear(knob->anchoredPosition(), {0, 50});
  Release({400, 900});
  EXPECT_FALSE(stick.touched());
  ExpectNear(stick.input(), {0, 0});
  ExpectNear(knob->anchoredPosition(), {0, 0});
}

TEST_F(StickTest, ADynamicStickJumpsToTheFingerAndTrailsIt) {
  Contexts::sharedInstance().global->SetControlls(1);
  auto& stick = Make<DynamicJoystick>();
  Press({450, 350});
  ExpectNear(base->anchoredPosition(), {50, 50});
  ExpectNear(stick.input(), {0, 0});
  Move({600, 350});  // three radii out: the base trails by (3 - 1) x 50
  ExpectNear(base->anchoredPosition(), {150, 50});
  ExpectNear(stick.input(), {1, 0});
  Release({600, 350});
  ExpectNear(base->anchoredPosition(), {150, 50});  // stays where it was left
  stick.OnAnyControlls(nullptr, 0);                 // the setting turned to fixed sticks
  ExpectNear(base->anchoredPosition(), {0, 0});
}

// The setting's listener lives on a Global entity, which goes away with the stick.
TEST_F(StickTest, TheSettingListenerGoesWithTheStick) {
  auto& stick = Make<DynamicJoystick>();
  auto& listeners = Contexts::sharedInstance().global->GetGroup(GlobalMatcher::AnyControllsListener());
  EXPECT_EQ(listeners.count(), 1);
  quarnel::Objects::Destroy(stick.object());
  harness.Step();
  EXPECT_EQ(listeners.count(), 0);
}

TEST_F(StickTest, KeysAreAFingerOnTheMovementStick) {
  const quarnel::Input& input = harness.engine().input();
  EXPECT_EQ(KeyboardMovement(input), (Vector2{0, 0}));
  harness.PressKey(quarnel::Key::W);
  harness.PressKey(quarnel::Key::RightArrow);
  harness.Step();
  ExpectNear(KeyboardMovement(input), Vector2{1, 1}.normalized());
  harness.PressKey(quarnel::Key::S);
  harness.Step();
  ExpectNear(KeyboardMovement(input), {1, 0});  // up and down cancel
  harness.TapKey(quarnel::Key::Space);
  harness.Step();
  EXPECT_TRUE(DesktopSkill(input));
  harness.Step();
  EXPECT_FALSE(DesktopSkill(input));
}

// A controller's sticks are fingers on the two sticks, the right mouse button and the right shoulder press
// the skill button; all through the engine's input queue, as the window delivers them.
TEST_F(StickTest, AControllerAndTheMouseDriveTheSticksAndTheSkill) {
  using quarnel::GamepadAxis;
  using quarnel::GamepadButton;
  quarnel::Input& input = harness.engine().input();
  quarnel::Objects::Create("Controls").AddComponent<GUIControllsObject>();
  auto& wishes = *Contexts::sharedInstance().input;
  input.QueueGamepadConnected(7);
  input.QueueGamepadAxis(7, GamepadAxis::LeftX, 0.1f);  // resting off centre: inside the dead zone
  input.QueueGamepadAxis(7, GamepadAxis::LeftY, 0.1f);
  harness.Step();
  harness.Step();
  EXPECT_EQ(wishes.moveInput()->movement, (Vector2{0, 0}));
  EXPECT_FALSE(wishes.isShootInput());

  input.QueueGamepadAxis(7, GamepadAxis::LeftY, 0.6f);
  input.QueueGamepadAxis(7, GamepadAxis::LeftX, 0.0f);
  input.QueueGamepadAxis(7, GamepadAxis::RightX, 1.0f);
  input.QueueGamepadAxis(7, GamepadAxis::RightY, 1.0f);  // a square gate's corner: clamped to unit length
  input.QueueGamepadAxis(8, GamepadAxis::LeftX, 1.0f);   // a second controller is not the current one
  harness.Step();
  harness.Step();
  ExpectNear(wishes.moveInput()->movement, {0, 0.6f});
  ExpectNear(wishes.watchDirInput()->dir, Vector2{1, 1}.normalized());
  EXPECT_TRUE(wishes.isShootInput());

  input.QueueMouseButtonDown(quarnel::MouseButton::Right);
  harness.Step();
  EXPECT_TRUE(DesktopSkill(input));
  input.QueueMouseButtonUp(quarnel::MouseButton::Right);
  input.QueueGamepadButtonDown(7, GamepadButton::RightShoulder);
  harness.Step();
  EXPECT_TRUE(DesktopSkill(input));
  harness.Step();
  EXPECT_FALSE(DesktopSkill(input));  // held, not pressed again

  // Unplugged while pushed: nothing stays pushed.
  input.QueueGamepadDisconnected(7);
  harness.Step();
  harness.Step();
  EXPECT_FALSE(input.gamepadConnected());
  EXPECT_EQ(wishes.moveInput()->movement, (Vector2{0, 0}));
  EXPECT_EQ(wishes.watchDirInput()->dir, (Vector2{0, 0}));
  EXPECT_FALSE(input.GetGamepadButton(GamepadButton::RightShoulder));
}
