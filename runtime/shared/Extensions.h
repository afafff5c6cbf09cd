#pragma once

#include "platform/core/Math.h"

class Extensions {
 public:
  // A world position or direction flattened onto the ground plane: (x, z).
  static quarnel::Vector2 To2D(quarnel::Vector3 v) { return {v.x, v.z}; }
  // (x, 0, y).
  static quarnel::Vector3 To3D(quarnel::Vector2 v) { return {v.x, 0, v.y}; }
};
