#pragma once

#include "platform/engine/Behaviour.h"

namespace quarnel {
class VirtualCamera;
class CameraTargetGroup;
}  // namespace quarnel

// The play scene's follow camera and its target group, found once by the camera-follow system.
class VirtualCamActor final : public quarnel::Behaviour {
 public:
  quarnel::VirtualCamera* main = nullptr;
  quarnel::CameraTargetGroup* composer = nullptr;
};
