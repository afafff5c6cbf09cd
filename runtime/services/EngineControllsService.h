#pragma once

#include "runtime/core/Service.h"
#include "runtime/core/ServiceInterfaces.h"

namespace quarnel {
class Transform;
}

// Stick vectors turned into the ground plane as the camera sees it.
class EngineControllsService final : public Service, public IControllsService {
 public:
  // camera: the transform of the scene's camera; may be null (no turn).
  EngineControllsService(Contexts& contexts, quarnel::Transform* camera)
      : Service(contexts), _camera(camera) {}

  quarnel::Vector2 GetControlls(quarnel::Vector2 axis) override;

  // The stick vector turned by minus the yaw (degrees) about the depth axis.
  static quarnel::Vector2 Turn(quarnel::Vector2 axis, float yawDegrees);

 private:
  quarnel::Transform* _camera;
};
