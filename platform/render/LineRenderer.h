#pragma once

#include <memory>
#include <span>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/Matrix.h"
#include "platform/render/Mesh.h"
#include "platform/render/Renderer.h"

namespace quarnel::render {

class Material;

// Builds a flat ribbon that faces a camera from a list of points; the ribbon's texture runs
// from u = 0 at the first point to 1 at the last, so the material's "_MainTex" scale and offset
// slide and stretch it.
class Ribbon {
 public:
  Ribbon() { mesh_.setStreamed(true); }
  // points in world space; widths and colours interpolated by t in 0..1 along the points.
  template <class WidthAt, class ColorAt>
  void build(std::span<const Vector3> points, Vector3 cameraPosition, WidthAt widthAt, ColorAt colorAt);
  const Mesh& mesh() const { return mesh_; }
  bool empty() const { return mesh_.triangles().empty(); }

 private:
  Mesh mesh_;
};

// A polyline of points in world space, or in the space of its owner (localToWorld).
class LineRenderer {
 public:
  bool useWorldSpace = true;
  float startWidth = 0.1f, endWidth = 0.1f;  // world units
  Color startColor = Color::white(), endColor = Color::white();
  Material* sharedMaterial = nullptr;  // not owned

  std::vector<Vector3> positions;

  int positionCount() const { return static_cast<int>(positions.size()); }
  void setPositionCount(int count);
  // Out of range indices are ignored.
  void SetPosition(int index, Vector3 p);
  Vector3 GetPosition(int index) const;
  void SetPositions(std::span<const Vector3> points);

  // Rebuilds the ribbon for this camera and appends it when there is something to draw.
  void appendDrawItem(const Matrix4& localToWorld, int layer, Vector3 cameraPosition,
                      std::vector<DrawItem>& out);

 private:
  std::vector<Vector3> world_;
  Ribbon ribbon_;
};

template <class WidthAt, class ColorAt>
void Ribbon::build(std::span<const Vector3> points, Vector3 eye, WidthAt widthAt, ColorAt colorAt) {
  auto& v = mesh_.editVertices();
  auto& uv = mesh_.editUV();
  auto& c = mesh_.editColors();
  auto& n = mesh_.editNormals();
  auto& idx = mesh_.editTriangles();
  v.clear();
  uv.clear();
  c.clear();
  n.clear();
  idx.clear();
  size_t count = points.size();
  if (count >= 2) {
    for (size_t i = 0; i < count; ++i) {
      Vector3 prev = points[i == 0 ? 0 : i - 1], next = points[i + 1 < count ? i + 1 : i];
      Vector3 toEye = eye - points[i];
      Vector3 side = Vector3::Cross(next - prev, toEye).normalized();
      float t = static_cast<float>(i) / static_cast<float>(count - 1);
      Vector3 half = side * (widthAt(t) * 0.5f);
      Vector3 facing = toEye.normalized();
      Color col = colorAt(t);
      v.push_back(points[i] - half);
      v.push_back(points[i] + half);
      uv.push_back({t, 0});
      uv.push_back({t, 1});
      c.push_back(col);
      c.push_back(col);
      n.push_back(facing);
      n.push_back(facing);
      if (i + 1 < count) {
        auto b = static_cast<uint32_t>(i * 2);
        idx.insert(idx.end(), {b, b + 1, b + 3, b, b + 3, b + 2});
      }
    }
  }
  mesh_.markChanged();
  mesh_.recalculateBounds();
}

}  // namespace quarnel::render
