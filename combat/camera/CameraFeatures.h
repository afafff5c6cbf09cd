#pragma once

#include "runtime/core/SystemTree.h"

class Contexts;

// "Camera": the play camera follows, zooms, frames the player's target, shakes, and carries the minimap
// camera along.
class CameraFeature final : public SystemTree {
 public:
  explicit CameraFeature(Contexts& contexts);
};

// "View": lightning lines, the hit flash and the culling of sleeping enemies.
class ViewFeature final : public SystemTree {
 public:
  explicit ViewFeature(Contexts& contexts);
};
