/*
 * Drives an output transform once per frame, late. LateUpdate picks a base pose, either framed
 * from a target or placed by game code, passes it through the rig for damping and noise, and
 * writes the result. It then remembers what it wrote, so the next frame can tell its own pose from
 * a new placement.
 */
#include "platform/camera/VirtualCamera.h"

#include "platform/camera/CameraTargetGroup.h"
#include "platform/core/Time.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"

namespace quarnel {

VirtualCamera::VirtualCamera() {
  // After the other late updates, so every placement of the frame is in.
  SetExecutionOrder(0, 10000);
}

void VirtualCamera::OnEnable() {
  // References read from content are tied to their objects now, in the frame they were resolved.
  live_.Alive(follow);
  live_.Alive(lookAt);
  live_.Alive(output);
}

CameraPose VirtualCamera::Framed() {
  // The follow target is used only when the look-at target is null or destroyed.
  Transform* target = live_.Alive(lookAt) ? lookAt : (live_.Alive(follow) ? follow : nullptr);
  const Quaternion rotation = transform().rotation();
  if (!target) return {transform().position(), rotation};
  Vector3 point = target->position();
  if (auto* group = target->GetComponent<CameraTargetGroup>())
    if (auto centre = group->Centre()) point = *centre;
  return Frame(point, rotation, distance);
}

CameraPose VirtualCamera::Placed(const Transform& out) const {
  const CameraPose now{out.position(), out.rotation()};
  // Exact comparison is intended: any change, however small, counts as a placement.
  const bool untouched = wrote_ && now.position == written_.position && now.rotation == written_.rotation;
  return untouched ? placed_ : now;
}

void VirtualCamera::LateUpdate() {
  // Pointers that were replaced are dropped, so the table holds at most the three in use.
  live_.Retain({follow, lookAt, output});
  Transform* out = live_.Alive(output) ? output : nullptr;
  if (!framesTargets && !out) return;
  if (!framesTargets) placed_ = Placed(*out);
  const CameraPose base = framesTargets ? Framed() : placed_;
  // Damping 0 makes the rig take a placed pose as it is, with only the noise added.
  state_ =
      rig_.Step(base, framesTargets ? damping : 0.0f, Time::deltaTime(), noise, amplitudeGain, frequencyGain);
  if (!out) return;
  out->SetPositionAndRotation(state_.position, state_.rotation);
  // Read back, not copied from state_: a rounding difference in the transform would otherwise look
  // like a placement by game code.
  written_ = {out->position(), out->rotation()};
  wrote_ = true;
}

}  // namespace quarnel
