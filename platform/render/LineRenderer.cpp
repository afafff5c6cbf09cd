/*
 * Keeps a polyline and turns it into a camera-facing ribbon for drawing. appendDrawItem() brings
 * the points into world space and has the ribbon rebuilt for the given eye. The draw item then
 * refers to that ribbon's mesh.
 */
#include "platform/render/LineRenderer.h"

#include "platform/render/Material.h"

namespace quarnel::render {

void LineRenderer::setPositionCount(int count) {
  positions.resize(static_cast<size_t>(std::max(count, 0)));
}

void LineRenderer::SetPosition(int index, Vector3 p) {
  if (index >= 0 && index < positionCount()) positions[static_cast<size_t>(index)] = p;
}

Vector3 LineRenderer::GetPosition(int index) const {
  return index >= 0 && index < positionCount() ? positions[static_cast<size_t>(index)] : Vector3{};
}

void LineRenderer::SetPositions(std::span<const Vector3> points) {
  positions.assign(points.begin(), points.end());
}

// The item points at a mesh held by this object, so it must stay alive until the item is drawn,
// and another call rebuilds the same mesh.
void LineRenderer::appendDrawItem(const Matrix4& localToWorld, int layer, Vector3 eye,
                                  std::vector<DrawItem>& out) {
  if (!sharedMaterial || positions.size() < 2) return;
  world_.resize(positions.size());
  for (size_t i = 0; i < positions.size(); ++i)
    world_[i] = useWorldSpace ? positions[i] : TransformPoint(localToWorld, positions[i]);
  // With three points t is 0, 0.5 and 1.
  ribbon_.build(
      world_, eye, [this](float t) { return math::Lerp(startWidth, endWidth, t); },
      [this](float t) { return Color::Lerp(startColor, endColor, t); });
  DrawItem item;
  item.mesh = &ribbon_.mesh();
  item.material = sharedMaterial;
  item.layer = layer;
  item.worldBounds = ribbon_.mesh().bounds();
  out.push_back(item);
}

}  // namespace quarnel::render
