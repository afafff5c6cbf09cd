#include "platform/navigation/NavMeshObstacle.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Transform.h"
#include "platform/navigation/Navigation.h"

namespace quarnel::navigation {
namespace {

Vector3 Abs(Vector3 v) {
  return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)};
}

ObstacleShape CoreShape(NavMeshObstacleShape s) {
  return s == NavMeshObstacleShape::Box ? ObstacleShape::Box : ObstacleShape::Cylinder;
}

}  // namespace

NavMeshObstacle::NavMeshObstacle() = default;
NavMeshObstacle::~NavMeshObstacle() = default;

void NavMeshObstacle::OnEnable() {
  Navigation& nav = Navigation::current();
  nav.obstacles_.push_back(this);
  Sync();
}

void NavMeshObstacle::OnDisable() {
  std::erase(Navigation::current().obstacles_, this);
  if (obstacle_) obstacle_->SetEnabled(false);
}

void NavMeshObstacle::Sync() {
  const Transform& t = transform();
  const Vector3 scale = Abs(t.lossyScale());
  if (!obstacle_ || builtShape_ != shape) {
    obstacle_ =
        std::make_unique<NavObstacle>(Navigation::current().world(), CoreShape(shape), Vector3::one());
    builtShape_ = shape;
  }
  if (shape == NavMeshObstacleShape::Box) {
    obstacle_->SetSize(Abs(Vector3::Scale(size, scale)));
  } else {
    const float diameter = 2 * std::fabs(radius) * std::max(scale.x, scale.z);
    obstacle_->SetSize({diameter, std::fabs(height) * scale.y, diameter});
  }
  obstacle_->SetPose(t.TransformPoint(center), t.yaw());
  obstacle_->SetEnabled(true);
}

}  // namespace quarnel::navigation
