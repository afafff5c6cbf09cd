/*
 * Describes the camera components and their records to the type registry, by name and member
 * pointer. Only authored settings are listed; run-time state such as the rig, the live-pointer
 * table and the last written pose stays out.
 */
#include "platform/camera/CameraTypes.h"

#include "platform/camera/CameraTargetGroup.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/engine/Transform.h"
#include "platform/engine/TypeRegistry.h"

namespace quarnel {

void RegisterCameraTypes() {
  auto& types = TypeRegistry::global();
  // The registered names are plain strings, apart from the C++ members they stand for: renaming a
  // member does not change its string.
  types.Register<NoiseProfile>("NoiseProfile")
      .Field("positionAmplitude", &NoiseProfile::positionAmplitude)
      .Field("rollAmplitude", &NoiseProfile::rollAmplitude)
      .Field("frequency", &NoiseProfile::frequency);
  types.Register<CameraTarget>("CameraTarget")
      .Field("target", &CameraTarget::target)
      .Field("weight", &CameraTarget::weight)
      .Field("radius", &CameraTarget::radius);
  // The list's elements are the CameraTarget records registered above.
  types.Register<CameraTargetGroup>("CameraTargetGroup").Field("targets", &CameraTargetGroup::targets);
  types.Register<VirtualCamera>("VirtualCamera")
      .Field("follow", &VirtualCamera::follow)
      .Field("lookAt", &VirtualCamera::lookAt)
      .Field("output", &VirtualCamera::output)
      .Field("framesTargets", &VirtualCamera::framesTargets)
      .Field("distance", &VirtualCamera::distance)
      .Field("damping", &VirtualCamera::damping)
      .Field("noise", &VirtualCamera::noise)
      .Field("amplitudeGain", &VirtualCamera::amplitudeGain)
      .Field("frequencyGain", &VirtualCamera::frequencyGain);
}

}  // namespace quarnel
