#pragma once

#include <optional>
#include <span>

#include "platform/camera/CameraNoise.h"
#include "platform/core/Math.h"

namespace quarnel {

// Where a camera stands and where it looks, in world space.
struct CameraPose {
  Vector3 position;
  Quaternion rotation;
};

// One member of a target group: where it is, how much it pulls the framing, how much room it needs.
struct GroupMember {
  Vector3 position;
  float weight = 1;
  float radius = 0;
};

// The weight-averaged position of the members with a positive weight; none when there is no such member.
std::optional<Vector3> WeightedCentre(std::span<const GroupMember> members);
// The radius around the centre that holds every weighted member's sphere.
float GroupRadius(std::span<const GroupMember> members, Vector3 centre);

// The pose looking along rotation's forward at lookPoint from distance away.
CameraPose Frame(Vector3 lookPoint, Quaternion rotation, float distance);
// The pose moved by the offset in its own axes and rolled about its view axis.
CameraPose AddNoise(const CameraPose& pose, const NoiseOffset& noise);

// The moving part of a virtual camera: damping towards the framed pose, then noise on top. Damping starts
// from the last pose unless the previous state was invalidated (then it snaps); a delta of 0 holds it still.
class CameraRig {
 public:
  void InvalidatePreviousState() { valid_ = false; }

  // damping: smoothing time of the position in seconds (0: none).
  CameraPose Step(const CameraPose& framed, float damping, float deltaTime, const NoiseProfile& noise,
                  float amplitudeGain, float frequencyGain);
  // The damped pose of the last step, before noise.
  const CameraPose& basePose() const { return base_; }

 private:
  bool valid_ = false;
  CameraPose base_;
  Vector3 velocity_;
  float noiseTime_ = 0;
};

}  // namespace quarnel
