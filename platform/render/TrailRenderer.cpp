#include "platform/render/TrailRenderer.h"

#include <algorithm>

namespace quarnel::render {

void TrailRenderer::update(Vector3 position, float dt) {
  for (auto& p : points_) p.age += dt;
  auto expired =
      std::find_if(points_.begin(), points_.end(), [this](const Point& p) { return p.age <= time; });
  points_.erase(points_.begin(), expired);
  if (!emitting) return;
  // The newest point follows the owner until it has moved far enough to leave a new one.
  if (points_.size() >= 2 &&
      Vector3::Distance(points_[points_.size() - 2].position, position) < minVertexDistance)
    points_.back() = {position, 0};
  else
    points_.push_back({position, 0});
}

void TrailRenderer::Clear() {
  points_.clear();
}

void TrailRenderer::appendDrawItem(int layer, Vector3 eye, std::vector<DrawItem>& out) {
  if (!sharedMaterial || points_.size() < 2 || time <= 0) return;
  // The ribbon runs from the newest point (t = 0, start width) to the oldest.
  positions_.clear();
  ages_.clear();
  for (auto it = points_.rbegin(); it != points_.rend(); ++it) {
    positions_.push_back(it->position);
    ages_.push_back(it->age);
  }
  size_t last = positions_.size() - 1;
  auto ageAt = [&](float t) {
    return ages_[static_cast<size_t>(t * static_cast<float>(last) + 0.5f)] / time;
  };
  ribbon_.build(
      positions_, eye, [&](float t) { return math::Lerp(startWidth, endWidth, ageAt(t)); },
      [&](float t) { return Color::Lerp(startColor, endColor, math::Clamp01(ageAt(t))); });
  DrawItem item;
  item.mesh = &ribbon_.mesh();
  item.material = sharedMaterial;
  item.layer = layer;
  item.worldBounds = ribbon_.mesh().bounds();
  out.push_back(item);
}

}  // namespace quarnel::render
