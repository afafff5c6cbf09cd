/*
 * Builds two system trees, one for the play camera and one for view effects; CameraFollowSystem is
 * added ahead of CameraGroupSystem, whose Initialize needs the camera entity that the former's
 * Initialize creates.
 */
#include "combat/camera/CameraFeatures.h"

#include "combat/camera/CameraSystems.h"
#include "combat/camera/ViewSystems.h"

using std::make_shared;

CameraFeature::CameraFeature(Contexts& contexts, const SCRCameraConfig& config) : SystemTree("Camera") {
  Add(make_shared<CameraFollowSystem>(contexts, config));
  Add(make_shared<CameraGroupSystem>(contexts));
  Add(make_shared<CameraShakeSystem>(contexts));
  Add(make_shared<CameraDamageShakeSystem>(contexts));
  Add(make_shared<CameraMinimapFollowSystem>(contexts));
}

ViewFeature::ViewFeature(Contexts& contexts) : SystemTree("View") {
  Add(make_shared<LineFollowSystem>(contexts));
  Add(make_shared<DamageAnimSystem>(contexts));
  Add(make_shared<CullCharactersSystem>(contexts));
}
