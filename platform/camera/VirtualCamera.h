#pragma once

#include "platform/camera/CameraRig.h"
#include "platform/camera/LiveTransforms.h"
#include "platform/engine/Behaviour.h"

namespace quarnel {

class Transform;

// A virtual camera that drives the `output` camera transform in the late phase of every frame while it is
// on (its object active, the component enabled). Its base pose comes from one of two sources:
//   - framesTargets: it frames its look-at target (the weighted centre when the target carries a
//     CameraTargetGroup, else the target itself; else the follow target) from `distance` along its own
//     object's rotation, damped over `damping` seconds (snapping after InvalidatePreviousState);
//   - otherwise game code places the output camera each frame and that pose is the base (a frame in which
//     nobody placed it keeps the last base, so the noise never accumulates).
// The noise (scaled by amplitudeGain) is added after framing as an offset and a roll about the view axis,
// so the output camera's heading and pitch stay as framed or placed.
class VirtualCamera final : public Behaviour {
 public:
  VirtualCamera();

  Transform* follow = nullptr;
  Transform* lookAt = nullptr;
  Transform* output = nullptr;
  bool framesTargets = true;
  float distance = 10;
  float damping = 0;
  NoiseProfile noise;
  float amplitudeGain = 0;
  float frequencyGain = 1;

  void Follow(Transform* target) {
    follow = target;
    live_.Alive(target);
  }
  void LookAt(Transform* target) {
    lookAt = target;
    live_.Alive(target);
  }
  // The next frame starts without damping from the old pose.
  void InvalidatePreviousState() { rig_.InvalidatePreviousState(); }
  // The pose written last, noise included.
  const CameraPose& state() const { return state_; }

 protected:
  void OnEnable() override;
  void LateUpdate() override;

 private:
  CameraPose Framed();
  // The output's pose when game code placed it since the last write, else the last base.
  CameraPose Placed(const Transform& out) const;

  LiveTransforms live_;
  CameraRig rig_;
  CameraPose state_;
  bool wrote_ = false;
  CameraPose written_;  // the output's pose as read back after the last write
  CameraPose placed_;   // the last pose game code gave the output
};

}  // namespace quarnel
