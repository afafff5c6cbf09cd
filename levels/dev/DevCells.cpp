/*
 * Shared helpers for the developer scenes: a grid mesh whose cells can be coloured one by one, the
 * mapping from a world point to a cell, and the check that developer mode is on. SetCellColor
 * relies on the vertex order laid down by MakeCellMesh, so the two must change together.
 */
#include "levels/dev/DevCells.h"

#include <cmath>
#include <vector>

#include "platform/core/Log.h"
#include "platform/render/Mesh.h"
#include "runtime/debug/DeveloperMode.h"

namespace quarnel::levels {

std::shared_ptr<render::Mesh> MakeCellMesh(int width, int height) {
  std::vector<Vector3> vertices;
  std::vector<std::uint32_t> triangles;
  vertices.reserve(static_cast<std::size_t>(width) * height * 4);
  for (int x = 0; x < width; ++x)
    for (int y = 0; y < height; ++y) {
      const auto first = static_cast<std::uint32_t>(vertices.size());
      const float fx = static_cast<float>(x), fy = static_cast<float>(y);
      // Cells do not share vertices; otherwise a colour would blend into the neighbouring cells.
      vertices.insert(vertices.end(), {{fx, fy, 0}, {fx, fy + 1, 0}, {fx + 1, fy, 0}, {fx + 1, fy + 1, 0}});
      triangles.insert(triangles.end(), {first, first + 1, first + 2, first + 3, first + 2, first + 1});
    }
  auto mesh = std::make_shared<render::Mesh>();
  mesh->setVertices(vertices);
  mesh->setColors(std::vector<Color>(vertices.size(), Color{0, 0, 0, 1}));
  mesh->setTriangles(triangles);
  // Normals and bounds are worked out from the mesh data, so they come after the vertices and
  // triangles.
  mesh->recalculateNormals();
  mesh->recalculateBounds();
  return mesh;
}

void SetCellColor(render::Mesh& mesh, int height, int x, int y, Color color) {
  std::vector<Color>& colors = mesh.editColors();
  // With height 10, cell (2, 3) owns colours 92 to 95. y must stay below height, since (0, 10)
  // would land on cell (1, 0).
  const std::size_t first = 4 * (static_cast<std::size_t>(x) * height + y);
  if (first + 3 >= colors.size()) return;
  for (std::size_t i = 0; i < 4; ++i) colors[first + i] = color;
  mesh.markChanged();
}

Int2 NearestCell(Vector3 world) {
  // The default rounding mode takes halves to the even neighbour.
  return Int2{static_cast<int>(std::nearbyint(world.x)), static_cast<int>(std::nearbyint(world.y))};
}

bool DeveloperSceneAllowed(const char* scene) {
  if (DeveloperMode::Enabled()) return true;
  Log::Error(std::string(scene) + ": a developer scene; start the game with --dev to use it");
  return false;
}

}  // namespace quarnel::levels
