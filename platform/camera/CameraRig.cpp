/*
 * Computes where a camera should stand and moves it there. A group's centre can serve as the look
 * point from which Frame builds a pose; Step then damps the position towards that pose and lays
 * the noise on top. The damped pose is stored without the noise, so one frame's shake never feeds
 * into the next frame's damping.
 */
#include "platform/camera/CameraRig.h"

#include <algorithm>

#include "platform/camera/SmoothDamp.h"

namespace quarnel {

// Weight 1 at x = 0 and weight 3 at x = 4 give 12 / 4 = 3.
std::optional<Vector3> WeightedCentre(std::span<const GroupMember> members) {
  Vector3 sum;
  float weights = 0;
  for (const GroupMember& m : members) {
    if (!(m.weight > 0)) continue;
    sum += m.position * m.weight;
    weights += m.weight;
  }
  if (!(weights > 0)) return std::nullopt;
  return sum / weights;
}

float GroupRadius(std::span<const GroupMember> members, Vector3 centre) {
  float radius = 0;
  for (const GroupMember& m : members)
    if (m.weight > 0)
      radius = std::max(radius, Vector3::Distance(m.position, centre) + std::max(0.0f, m.radius));
  return radius;
}

CameraPose Frame(Vector3 lookPoint, Quaternion rotation, float distance) {
  return {lookPoint - rotation * Vector3::forward() * distance, rotation};
}

CameraPose AddNoise(const CameraPose& pose, const NoiseOffset& noise) {
  // The roll is multiplied on the right, so it turns about the camera's own forward axis and
  // leaves the view direction alone.
  return {pose.position + pose.rotation * noise.position,
          pose.rotation * Quaternion::AngleAxis(noise.roll, Vector3::forward())};
}

CameraPose CameraRig::Step(const CameraPose& framed, float damping, float deltaTime,
                           const NoiseProfile& noise, float amplitudeGain, float frequencyGain) {
  if (!valid_ || damping <= 0) {
    base_ = framed;
    // A snap also drops the old speed, or the next damped step would drift with it.
    velocity_ = {};
    valid_ = true;
  } else {
    base_.position = SmoothDamp(base_.position, framed.position, velocity_, damping, deltaTime);
    base_.rotation = framed.rotation;
  }
  // The noise clock runs even at gain 0, so the shake does not resume where it stopped.
  if (deltaTime > 0) noiseTime_ += deltaTime * frequencyGain;
  if (amplitudeGain == 0) return base_;
  return AddNoise(base_, SampleNoise(noise, noiseTime_, amplitudeGain));
}

}  // namespace quarnel
