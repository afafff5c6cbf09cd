/*
 * Turns the component's fields and its object's transform into a core obstacle that the navigation
 * world carves. While enabled, the component sits in Navigation's list, and the frame update calls
 * Sync on each entry, so a changed field or transform needs no notification. Sync rebuilds the
 * record only when the shape differs from the built one.
 */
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

void NavMeshObstacle::Awake() {
  Build();
}

void NavMeshObstacle::OnEnable() {
  Navigation& nav = Navigation::current();
  nav.obstacles_.push_back(this);
  Sync();
}

void NavMeshObstacle::OnDisable() {
  std::erase(Navigation::current().obstacles_, this);
  // The record is switched off but kept, so the next enable reuses it.
  if (obstacle_) obstacle_->SetEnabled(false);
}

void NavMeshObstacle::Build() {
  obstacle_.reset();
  obstacle_.emplace(Navigation::current().world(), CoreShape(shape),
                    CarvedSize(Abs(transform().lossyScale())));
  builtShape_ = shape;
}

Vector3 NavMeshObstacle::CarvedSize(Vector3 scale) const {
  if (shape == NavMeshObstacleShape::Box) return Abs(Vector3::Scale(size, scale));
  // A cylinder has one width, so the larger horizontal scale wins: radius 0.5 at scale (2, 1, 3)
  // gives 2 * 0.5 * 3 = 3.
  const float diameter = 2 * std::fabs(radius) * std::max(scale.x, scale.z);
  return {diameter, std::fabs(height) * scale.y, diameter};
}

void NavMeshObstacle::Sync() {
  const Transform& t = transform();
  if (!obstacle_ || builtShape_ != shape) Build();
  obstacle_->SetSize(CarvedSize(Abs(t.lossyScale())));
  obstacle_->SetPose(t.TransformPoint(center), t.yaw());
  obstacle_->SetEnabled(true);
}

}  // namespace quarnel::navigation
