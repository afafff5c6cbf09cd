#pragma once

#include <vector>

#include "platform/core/Math.h"

namespace quarnel::physics {

enum class ShapeType { Box, Sphere, Capsule, Mesh };

// A collider's shape in its object's frame, scale already applied. Capsules stand along the local y axis.
struct Shape {
  ShapeType type = ShapeType::Box;
  Vector3 center;
  Vector3 size{1, 1, 1};  // box: full extents
  float radius = 0.5f;    // sphere, capsule
  float height = 2.0f;    // capsule: total height, caps included
  // Mesh: triangle list; static colliders only.
  std::vector<Vector3> vertices;
  std::vector<int> indices;

  static Shape Box(Vector3 size, Vector3 center = {}) { return {ShapeType::Box, center, size, 0, 0, {}, {}}; }
  static Shape Sphere(float radius, Vector3 center = {}) {
    return {ShapeType::Sphere, center, {}, radius, 0, {}, {}};
  }
  static Shape Capsule(float radius, float height, Vector3 center = {}) {
    return {ShapeType::Capsule, center, {}, radius, height, {}, {}};
  }
  static Shape Mesh(std::vector<Vector3> vertices, std::vector<int> indices) {
    return {ShapeType::Mesh, {}, {}, 0, 0, std::move(vertices), std::move(indices)};
  }
};

}  // namespace quarnel::physics
