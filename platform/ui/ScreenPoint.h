#pragma once

#include <array>

#include "platform/core/Math.h"
#include "platform/render/Draw2D.h"

namespace quarnel::ui {

class Canvas;
class RectTransform;

// A world point of an element into screen pixels (origin lower-left): for an overlay canvas the world
// position already is the pixel position; a world-space canvas goes through its camera. False when the
// point cannot be seen (no camera, or behind it).
bool WorldToScreenPoint(const Canvas* root, Vector3 world, Vector2& screen);

// A screen point into the local space of a rectangle (relative to its pivot), through the plane of the
// rectangle. False when there is no such point (a world-space canvas without camera, a rectangle seen
// edge-on, or behind the camera).
bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screen, Vector2& local);

// The four screen corners of a rectangle: lower-left, upper-left, upper-right, lower-right in its own
// axes (so a turned rectangle gives turned corners).
bool ScreenCorners(const RectTransform& rect, const Canvas* root, std::array<Vector2, 4>& corners);

// The screen-aligned box around a rectangle, or around part of it (fractions of its width and height).
bool ScreenBox(const RectTransform& rect, const Canvas* root, render::Rect& box, Vector2 from = {0, 0},
               Vector2 to = {1, 1});

}  // namespace quarnel::ui
