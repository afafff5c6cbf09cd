#pragma once

#include <optional>

#include "platform/core/Math.h"

class IControllsService;
namespace quarnel {
class Input;
}

// Desktop stand-ins for the on-screen sticks and the skill button. They only make stick values; the sticks'
// game rules stay where they are.

// WASD or the arrows as a finger on the movement stick: the pressed directions, unit length; zero when none.
quarnel::Vector2 KeyboardMovement(const quarnel::Input& input);
// A game controller's stick as a finger on a stick: zero inside the dead zone (worn sticks rest off
// centre), else the stick's value, at most unit length.
enum class PadStick { Left, Right };
quarnel::Vector2 GamepadStick(const quarnel::Input& input, PadStick stick);
// Space, the right mouse button or the controller's right shoulder presses the skill button.
bool DesktopSkill(const quarnel::Input& input);
// Where the ray from `from` through `to` meets the ground plane at `height`; none when it runs parallel to
// the plane or away from it.
std::optional<quarnel::Vector3> GroundPoint(quarnel::Vector3 from, quarnel::Vector3 to, float height);
// The stick value that GetControlls turns into the ground direction `ground` (x, z): the inverse of its
// rotation, read from the service itself.
quarnel::Vector2 StickForGround(IControllsService& controlls, quarnel::Vector2 ground);
