#include "levels/LevelMeshMerge.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <unordered_map>
#include <vector>

#include <glm/geometric.hpp>

#include "platform/render/Bounds.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/Primitives.h"
#include "platform/render/Shader.h"

namespace quarnel::levels {

namespace {

// The floor's top; pieces stand on it at 0, give or take the rounding of their placements.
constexpr float kFloorTop = 0.01f;
// How far placements of touching pieces may differ and still touch.
constexpr float kTouch = 1e-3f;

bool FacesDownUnderTheFloor(Vector3 a, Vector3 b, Vector3 c) {
  if (std::max({a.y, b.y, c.y}) > kFloorTop) return false;
  const Vector3 face = Vector3::Cross(b - a, c - a);
  return face.y < 0 && face.y * face.y > 0.99f * face.sqrMagnitude();
}

// Whether a matrix only scales, moves and turns by quarter turns: a unit box through it is its own
// axis-aligned bounds.
bool AxisAligned(const render::Matrix4& m) {
  for (int column = 0; column < 3; ++column) {
    const glm::vec3 axis(m[column]);
    const float length = glm::length(axis);
    int along = 0;
    for (int k = 0; k < 3; ++k) along += std::fabs(axis[k]) > 1e-4f * length;
    if (along != 1) return false;
  }
  return true;
}

bool Inside(Vector3 p, Vector3 lo, Vector3 hi, float margin) {
  return p.x >= lo.x - margin && p.y >= lo.y - margin && p.z >= lo.z - margin && p.x <= hi.x + margin &&
         p.y <= hi.y + margin && p.z <= hi.z + margin;
}

// The solid boxes among the pieces (the box primitive, axis-aligned), found by the floor cells they cover:
// a face lying in one of them and turned into it is inside the solid, seen from nowhere (the faces between
// touching boxes).
class SolidBoxes {
 public:
  explicit SolidBoxes(std::span<const render::CombineInstance> pieces) {
    const render::Mesh& box = render::SharedPrimitive(render::PrimitiveType::Box);
    for (const render::CombineInstance& piece : pieces) {
      if (piece.mesh != &box || !AxisAligned(piece.transform)) continue;
      const render::Bounds b = box.bounds().transformed(piece.transform);
      const auto index = static_cast<std::uint32_t>(boxes_.size());
      boxes_.push_back({b.min(), b.max()});
      for (int x = Cell(b.min().x); x <= Cell(b.max().x); ++x)
        for (int z = Cell(b.min().z); z <= Cell(b.max().z); ++z) cells_[Key(x, z)].push_back(index);
    }
  }

  bool Hides(Vector3 a, Vector3 b, Vector3 c) const {
    if (boxes_.empty()) return false;
    const Vector3 face = Vector3::Cross(b - a, c - a);
    const float square = face.sqrMagnitude();
    if (square <= 0) return false;
    const bool axial = face.x * face.x > 0.99f * square || face.y * face.y > 0.99f * square ||
                       face.z * face.z > 0.99f * square;
    if (!axial) return false;
    // Just in front of the face: inside the box that hides it.
    const Vector3 ahead = (a + b + c) * (1.0f / 3.0f) + face.normalized() * 0.01f;
    const auto found = cells_.find(Key(Cell(ahead.x), Cell(ahead.z)));
    if (found == cells_.end()) return false;
    for (const std::uint32_t index : found->second) {
      const Box& box = boxes_[index];
      if (Inside(ahead, box.lo, box.hi, -kTouch) && Inside(a, box.lo, box.hi, kTouch) &&
          Inside(b, box.lo, box.hi, kTouch) && Inside(c, box.lo, box.hi, kTouch))
        return true;
    }
    return false;
  }

 private:
  struct Box {
    Vector3 lo, hi;
  };
  static int Cell(float f) { return static_cast<int>(std::floor(f)); }
  static std::int64_t Key(int x, int z) {
    return static_cast<std::int64_t>(x) << 32 ^ static_cast<std::uint32_t>(z);
  }

  std::vector<Box> boxes_;
  std::unordered_map<std::int64_t, std::vector<std::uint32_t>> cells_;
};

// The mesh without the faces `dropped` names, and without the vertices only they used.
template <class Dropped>
void DropFaces(render::Mesh& mesh, const Dropped& dropped) {
  const auto& v = mesh.vertices();
  const auto& t = mesh.triangles();
  std::vector<std::uint32_t> kept;
  kept.reserve(t.size());
  for (std::size_t i = 0; i < t.size(); i += 3)
    if (!dropped(v[t[i]], v[t[i + 1]], v[t[i + 2]])) kept.insert(kept.end(), {t[i], t[i + 1], t[i + 2]});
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

bool DrawsOpaqueCulled(const render::Material* material) {
  if (!material) return false;
  const render::ShaderDesc& desc = material->shader().desc();
  return desc.blend == render::BlendMode::Opaque && desc.cullBack;
}

float NearestFloorPixelsPerUnit(const render::Camera& camera) {
  const float height = static_cast<float>(camera.pixelHeight());
  if (camera.orthographic) return camera.orthographicSize > 0 ? height / (2.0f * camera.orthographicSize) : 0;
  if (camera.position.y <= 0) return std::numeric_limits<float>::infinity();
  return height / (2.0f * std::tan(camera.fieldOfView * 0.5f * kDeg2Rad) * camera.position.y);
}

std::unique_ptr<render::Mesh> MergeLevelPieces(std::span<const render::CombineInstance> pieces,
                                               float pixelsPerUnit, bool opaque) {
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
  const SolidBoxes solids(opaque ? std::span<const render::CombineInstance>(drawn)
                                 : std::span<const render::CombineInstance>());
  DropFaces(*merged, [&](Vector3 a, Vector3 b, Vector3 c) {
    return FacesDownUnderTheFloor(a, b, c) || solids.Hides(a, b, c);
  });
  return merged;
}

}  // namespace quarnel::levels
