/*
 * Converts keys, gamepad axes and ground directions into stick vectors, and tests the skill
 * button. The functions keep no state of their own. Aiming at a spot takes two of them in turn:
 * GroundPoint finds it on the ground plane, then StickForGround turns the direction to it into a
 * stick value.
 */
#include "combat/input/DesktopControls.h"

#include <cmath>

#include "platform/engine/Input.h"
#include "runtime/core/ServiceInterfaces.h"

using quarnel::Key;
using quarnel::Vector2;
using quarnel::Vector3;

Vector2 KeyboardMovement(const quarnel::Input& input) {
  Vector2 v{0, 0};
  if (input.GetKey(Key::W) || input.GetKey(Key::UpArrow)) v.y += 1;
  if (input.GetKey(Key::S) || input.GetKey(Key::DownArrow)) v.y -= 1;
  if (input.GetKey(Key::D) || input.GetKey(Key::RightArrow)) v.x += 1;
  if (input.GetKey(Key::A) || input.GetKey(Key::LeftArrow)) v.x -= 1;
  // Opposite keys cancel to zero, which has no direction to normalize. W with D gives (1, 1),
  // shortened to about (0.71, 0.71), so diagonals are no longer than straight moves.
  return v.sqrMagnitude() > 0 ? v.normalized() : v;
}

Vector2 GamepadStick(const quarnel::Input& input, PadStick stick) {
  constexpr float kDeadZone = 0.2f;
  using quarnel::GamepadAxis;
  const bool left = stick == PadStick::Left;
  const Vector2 v{input.GetGamepadAxis(left ? GamepadAxis::LeftX : GamepadAxis::RightX),
                  input.GetGamepadAxis(left ? GamepadAxis::LeftY : GamepadAxis::RightY)};
  const float length = v.magnitude();
  if (length < kDeadZone) return {0, 0};
  // Values past the dead zone are not rescaled, so the output jumps from 0 to a length of 0.2 at
  // its edge.
  return length > 1 ? v / length : v;
}

bool DesktopSkill(const quarnel::Input& input) {
  return input.GetKeyDown(Key::Space) || input.GetMouseButtonDown(quarnel::MouseButton::Right) ||
         input.GetGamepadButtonDown(quarnel::GamepadButton::RightShoulder);
}

std::optional<Vector3> GroundPoint(Vector3 from, Vector3 to, float height) {
  const Vector3 dir = to - from;
  if (std::fabs(dir.y) < 1e-6f) return std::nullopt;
  // From y 10 through y -10 to height 0, t is 0.5, halfway between the points. A t above 1 is
  // accepted, since the ray goes on past `to`.
  const float t = (height - from.y) / dir.y;
  if (t < 0) return std::nullopt;
  return from + dir * t;
}

Vector2 StickForGround(IControllsService& controlls, Vector2 ground) {
  // GetControlls is a rotation in the plane: its inverse is its transpose, whose rows are its columns.
  const Vector2 right = controlls.GetControlls({1, 0});
  const Vector2 up = controlls.GetControlls({0, 1});
  return {Vector2::Dot(ground, right), Vector2::Dot(ground, up)};
}
