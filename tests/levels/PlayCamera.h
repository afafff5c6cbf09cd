#pragma once

#include <memory>

#include "combat/camera/SCRCameraConfig.h"
#include "platform/render/Camera.h"

namespace quarnel::levels {

// The play camera as the shipped content sets it up: rotation and distances from the camera
// configuration, lens from the play scene's main camera.
struct PlayCamera {
  std::shared_ptr<SCRCameraConfig> config;
  float fieldOfView = 60;
  float lensShiftY = 0;

  static PlayCamera FromContent();
  // Where the follow system puts it for the hero at `hero` and the distance `distance`.
  render::Camera At(Vector3 hero, float distance) const;
};

}  // namespace quarnel::levels
