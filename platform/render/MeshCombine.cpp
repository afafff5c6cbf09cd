/*
 * Bakes several placed meshes into one by appending their transformed vertices to a new mesh's
 * arrays. Those are written directly, so markChanged and recalculateBounds must follow the loop.
 */
#include "platform/render/MeshCombine.h"

#include <glm/matrix.hpp>

namespace quarnel::render {

std::unique_ptr<Mesh> CombineMeshes(std::span<const CombineInstance> members) {
  auto out = std::make_unique<Mesh>();
  auto& v = out->editVertices();
  auto& n = out->editNormals();
  auto& uv = out->editUV();
  auto& c = out->editColors();
  auto& idx = out->editTriangles();
  bool anyColors = false;
  // Colours are stored only if some member has them; members without then get white, keeping the
  // array in step with the vertices.
  for (const auto& m : members) anyColors = anyColors || (m.mesh && !m.mesh->colors().empty());
  for (const auto& m : members) {
    if (!m.mesh) continue;
    const Mesh& src = *m.mesh;
    auto base = static_cast<uint32_t>(v.size());
    // The inverse transpose keeps normals perpendicular to their surface under uneven scale.
    Matrix4 normalMatrix = glm::transpose(glm::inverse(m.transform));
    for (size_t i = 0; i < src.vertexCount(); ++i) {
      v.push_back(TransformPoint(m.transform, src.vertices()[i]));
      n.push_back(i < src.normals().size() ? TransformDirection(normalMatrix, src.normals()[i]).normalized()
                                           : Vector3::up());
      uv.push_back(i < src.uv().size() ? src.uv()[i] : Vector2{});
      if (anyColors) c.push_back(i < src.colors().size() ? src.colors()[i] : Color::white());
    }
    // Shifts indices past the earlier members: after 24 vertices, index 5 becomes 29.
    for (uint32_t t : src.triangles()) idx.push_back(base + t);
  }
  out->markChanged();
  out->recalculateBounds();
  return out;
}

}  // namespace quarnel::render
