/*
 * Keeps a list of weighted targets and reduces it to a centre and a radius. Each query first
 * rebuilds the member list from the targets that still exist, then hands it to the rig's group
 * functions.
 */
#include "platform/camera/CameraTargetGroup.h"

#include "platform/engine/Transform.h"

namespace quarnel {

void CameraTargetGroup::Clear() {
  targets.clear();
  // Forgetting the ids too means that a target added again later is tied to its object afresh.
  live_.Retain({});
}

void CameraTargetGroup::AddTarget(Transform& target, float weight, float radius) {
  targets.push_back({&target, weight, radius});
  live_.Alive(&target);  // ties the pointer to its object now, while it is surely valid
}

Transform* CameraTargetGroup::firstTarget() {
  return !targets.empty() && live_.Alive(targets.front().target) ? targets.front().target : nullptr;
}

const std::vector<GroupMember>& CameraTargetGroup::Members() {
  members_.clear();
  for (const CameraTarget& t : targets)
    if (live_.Alive(t.target)) members_.push_back({t.target->position(), t.weight, t.radius});
  return members_;
}

std::optional<Vector3> CameraTargetGroup::Centre() {
  return WeightedCentre(Members());
}

float CameraTargetGroup::Radius() {
  const auto centre = Centre();
  // Centre() has just refilled members_, so it has to run before this line reads them.
  return centre ? GroupRadius(members_, *centre) : 0.0f;
}

}  // namespace quarnel
