#pragma once

#include "platform/core/Math.h"

class InputContext;

// The maths of the on-screen sticks, apart from the widgets that show them.
enum class AxisOptions { Both = 0, Horizontal = 1, Vertical = 2 };

// A stick's tuning, as its widget's fields give it.
struct StickSettings {
  float handleRange = 1;  // knob travel, as a fraction of the base radius
  float deadZone = 0;     // input lengths (0..1 of the radius) at or below it read as zero
  AxisOptions axisOptions = AxisOptions::Both;
  bool snapX = false;
  bool snapY = false;
};

// The pointer against the base: (pointer - base) / (radius * scale), the blocked axis forced to 0.
quarnel::Vector2 RawStickInput(quarnel::Vector2 pointer, quarnel::Vector2 base, float radius,
                               float canvasScale, AxisOptions axisOptions);
// Zero at or below the dead zone, the unit direction beyond the rim, the raw input in between.
quarnel::Vector2 ApplyDeadZone(quarnel::Vector2 raw, float deadZone);
// The knob's offset from the base centre.
quarnel::Vector2 KnobPosition(quarnel::Vector2 input, float radius, const StickSettings& settings);
// Direction: each axis of the input, snapped to -1, 0 or 1 when asked (by the angle to up for Both).
quarnel::Vector2 StickDirection(quarnel::Vector2 input, const StickSettings& settings);
// How far a dynamic stick's base moves to trail the finger: nothing while the input is within moveThreshold.
quarnel::Vector2 DynamicBaseShift(quarnel::Vector2 input, float moveThreshold, float radius);

// What the HUD writes each frame from the two sticks: the aim (only when pushed far enough), the movement
// and, while the aim stick is touched, the wish to shoot.
void WriteStickInputs(InputContext& input, quarnel::Vector2 aim, quarnel::Vector2 move, bool aimTouched);
