#pragma once

#include <memory>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/LineRenderer.h"

namespace quarnel::render {

// A ribbon left behind a moving point: points older than `time` seconds fade out and are dropped.
class TrailRenderer {
 public:
  float time = 0.5f;
  bool emitting = true;
  float minVertexDistance = 0.1f;  // world units between kept points; the newest one follows the owner
  float startWidth = 0.3f, endWidth = 0.0f;  // world units, by age: start when new, end at `time` old
  Color startColor = Color::white(), endColor{1, 1, 1, 0};
  Material* sharedMaterial = nullptr;  // not owned

  // Ages the points by dt seconds and, while emitting, extends the trail to the owner's position.
  void update(Vector3 position, float dt);
  // Erases the drawn trail.
  void Clear();
  int pointCount() const { return static_cast<int>(points_.size()); }

  void appendDrawItem(int layer, Vector3 cameraPosition, std::vector<DrawItem>& out);

 private:
  struct Point {
    Vector3 position;
    float age;
  };
  std::vector<Point> points_;  // oldest first
  std::vector<Vector3> positions_;
  std::vector<float> ages_;
  Ribbon ribbon_;
};

}  // namespace quarnel::render
