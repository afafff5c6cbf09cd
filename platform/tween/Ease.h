#pragma once

namespace quarnel {

// Easing of a tween's normalised time. OutQuad is the default: a gentle slow-down at the end.
enum class Ease { Linear = 0, InQuad = 1, OutQuad = 2, InOutQuad = 3, OutCubic = 4 };

// t in [0, 1] to the eased fraction (0 at 0, 1 at 1).
float Evaluate(Ease ease, float t);

}  // namespace quarnel
