#pragma once

#include "runtime/core/SystemTree.h"

class Contexts;
class SCRCameraConfig;

// "Camera": the play camera follows, zooms, frames the player's target, shakes, and carries the minimap
// camera along; `config` holds its distances and rotation.
class CameraFeature final : public SystemTree {
 public:
  CameraFeature(Contexts& contexts, const SCRCameraConfig& config);
};

// "View": lightning lines, the hit flash and the culling of sleeping enemies.
class ViewFeature final : public SystemTree {
 public:
  explicit ViewFeature(Contexts& contexts);
};
