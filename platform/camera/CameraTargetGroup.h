#pragma once

#include <optional>
#include <vector>

#include "platform/camera/CameraRig.h"
#include "platform/camera/LiveTransforms.h"
#include "platform/engine/Component.h"

namespace quarnel {

class Transform;

// One target of the group as authored: its object (not owned; may be destroyed), pull and room needed.
struct CameraTarget {
  Transform* target = nullptr;
  float weight = 1;
  float radius = 0;
};

// A weighted group of targets that a virtual camera frames as one: their weighted centre and the radius
// that holds them all. Targets whose objects were destroyed are left out.
class CameraTargetGroup final : public Component {
 public:
  std::vector<CameraTarget> targets;

  void Clear();
  void AddTarget(Transform& target, float weight, float radius);
  // The first target of the list when it still exists.
  Transform* firstTarget();
  // Centre of the live targets with a positive weight; none when there is none.
  std::optional<Vector3> Centre();
  float Radius();

 private:
  // The live targets as rig members, in list order.
  const std::vector<GroupMember>& Members();

  LiveTransforms live_;
  std::vector<GroupMember> members_;
};

}  // namespace quarnel
