#include "levels/LevelMeshMerge.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include <glm/geometric.hpp>

#include "platform/render/Camera.h"
#include "platform/render/Mesh.h"
#include "platform/render/Primitives.h"

namespace quarnel::levels {

namespace {

// The floor's top; pieces stand on it at 0, give or take the rounding of their placements.
constexpr float kFloorTop = 0.01f;

bool FacesDownUnderTheFloor(Vector3 a, Vector3 b, Vector3 c) {
  if (std::max({a.y, b.y, c.y}) > kFloorTop) return false;
  const Vector3 face = Vector3::Cross(b - a, c - a);
  return face.y < 0 && face.y * face.y > 0.99f * face.sqrMagnitude();
}

// The mesh without those faces, and without the vertices only they used.
void DropFacesUnderTheFloor(render::Mesh& mesh) {
  const auto& v = mesh.vertices();
  const auto& t = mesh.triangles();
  std::vector<std::uint32_t> kept;
  kept.reserve(t.size());
  for (std::size_t i = 0; i < t.size(); i += 3)
    if (!FacesDownUnderTheFloor(v[t[i]], v[t[i + 1]], v[t[i + 2]]))
      kept.insert(kept.end(), {t[i], t[i + 1], t[i + 2]});
  if (kept.size() == t.size()) return;
  constexpr auto kUnused = std::numeric_limits<std::uint32_t>::max();
  std::vector<std::uint32_t> remap(v.size(), kUnused);
  std::vector<Vector3> vertices, normals;
  std::vector<Vector2> uv;
  std::vector<Color> colors;
  for (std::uint32_t& index : kept) {
    if (remap[index] == kUnused) {
      remap[index] = static_cast<std::uint32_t>(vertices.size());
      vertices.push_back(v[index]);
      if (!mesh.normals().empty()) normals.push_back(mesh.normals()[index]);
      if (!mesh.uv().empty()) uv.push_back(mesh.uv()[index]);
      if (!mesh.colors().empty()) colors.push_back(mesh.colors()[index]);
    }
    index = remap[index];
  }
  mesh.setVertices(vertices);
  mesh.setNormals(normals);
  mesh.setUV(uv);
  mesh.setColors(colors);
  mesh.setTriangles(kept);
  mesh.recalculateBounds();
}

}  // namespace

float NearestFloorPixelsPerUnit(const render::Camera& camera) {
  const float height = static_cast<float>(camera.pixelHeight());
  if (camera.orthographic) return camera.orthographicSize > 0 ? height / (2.0f * camera.orthographicSize) : 0;
  if (camera.position.y <= 0) return std::numeric_limits<float>::infinity();
  return height / (2.0f * std::tan(camera.fieldOfView * 0.5f * kDeg2Rad) * camera.position.y);
}

std::unique_ptr<render::Mesh> MergeLevelPieces(std::span<const render::CombineInstance> pieces,
                                               float pixelsPerUnit) {
  std::vector<render::CombineInstance> drawn(pieces.begin(), pieces.end());
  for (render::CombineInstance& piece : drawn) {
    // The primitives are one unit across; a piece's width is its scale along x and z.
    const float across =
        std::max(glm::length(glm::vec3(piece.transform[0])), glm::length(glm::vec3(piece.transform[2]))) *
        pixelsPerUnit;
    const render::StandIn* standIn = render::SmallStandIn(*piece.mesh, across);
    if (standIn && !standIn->facesCamera) piece.mesh = standIn->mesh;
  }
  auto merged = render::CombineMeshes(drawn);
  DropFacesUnderTheFloor(*merged);
  return merged;
}

}  // namespace quarnel::levels
