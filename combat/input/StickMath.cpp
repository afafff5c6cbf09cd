/*
 * Pure functions that take a pointer position to a stick input, and from there to a knob offset, a
 * direction and a base shift, plus the one function that writes the results into the Input
 * context. Lengths are fractions of the base radius, so 1 is the rim.
 */
#include "combat/input/StickMath.h"

#include <algorithm>
#include <cmath>

#include "data/ContextsRoot.h"
#include "data/generated/Input/Input.h"

using quarnel::Vector2;

namespace {
float Sign(float v) {
  return v > 0 ? 1.0f : -1.0f;
}

// For Both, the angle from straight up decides: at 10 degrees x becomes 0 and y 1, while at 45
// degrees both become 1, giving a length of about 1.41. Zero leaves early because Sign would turn
// it into -1.
float Snap(float value, Vector2 input, const StickSettings& s, bool horizontal) {
  if (value == 0) return 0;
  if (s.axisOptions != AxisOptions::Both) return Sign(value);
  const float length = input.magnitude();
  const float cosine = length > 0 ? std::clamp(input.y / length, -1.0f, 1.0f) : 1.0f;
  const float angle = std::acos(cosine) * 180.0f / 3.14159265f;
  if (horizontal) return angle < 22.5f || angle > 157.5f ? 0 : Sign(value);
  return angle > 67.5f && angle < 112.5f ? 0 : Sign(value);
}
}  // namespace

Vector2 RawStickInput(Vector2 pointer, Vector2 base, float radius, float canvasScale,
                      AxisOptions axisOptions) {
  const float unit = radius * canvasScale;
  if (!(unit > 0)) return {0, 0};
  Vector2 input = (pointer - base) / unit;
  if (axisOptions == AxisOptions::Horizontal) input.y = 0;
  if (axisOptions == AxisOptions::Vertical) input.x = 0;
  return input;
}

Vector2 ApplyDeadZone(Vector2 raw, float deadZone) {
  const float length = raw.magnitude();
  if (length <= std::fabs(deadZone)) return {0, 0};
  return length > 1 ? raw / length : raw;
}

Vector2 KnobPosition(Vector2 input, float radius, const StickSettings& s) {
  return input * radius * std::fabs(s.handleRange);
}

Vector2 StickDirection(Vector2 input, const StickSettings& s) {
  return {s.snapX ? Snap(input.x, input, s, true) : input.x,
          s.snapY ? Snap(input.y, input, s, false) : input.y};
}

Vector2 DynamicBaseShift(Vector2 input, float moveThreshold, float radius) {
  const float length = input.magnitude();
  const float threshold = std::fabs(moveThreshold);
  // The threshold is not negative, so passing this test also rules out a division by zero below.
  if (!(length > threshold)) return {0, 0};
  return input / length * (length - threshold) * radius;
}

void WriteStickInputs(InputContext& input, Vector2 aim, Vector2 move, bool aimTouched) {
  // The squared length is compared, so the aim counts from a push of about 0.45.
  input.ReplaceWatchDirInput(aim.sqrMagnitude() > 0.2f ? aim : Vector2{0, 0});
  input.ReplaceMoveInput(move);
  if (aimTouched) input.isShootInput(true);
}
