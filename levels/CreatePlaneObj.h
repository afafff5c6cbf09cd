#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Math.h"

namespace quarnel {
class SceneObject;
namespace render {
class Material;
class Mesh;
}  // namespace render
}  // namespace quarnel

namespace quarnel::levels {

// The grid mesh of a floor plane of x by y cells: (x + 1)(y + 1) vertices column by column, 6xy indices.
struct PlaneMesh {
  std::vector<Vector3> vertices;
  std::vector<Vector2> uv;
  std::vector<std::uint32_t> triangles;
};
// One world unit per cell, the origin at a corner, +x and +z across; uv is c/(x + 1), r/(y + 1).
PlaneMesh BuildPlaneMesh(int x, int y);
// The same plane as one quad of two triangles with the grid's corner uvs; every attribute runs linearly
// across the plane, so it draws as the grid does (the minimap's copies, thousands of cells in one mesh).
PlaneMesh BuildPlaneQuad(int x, int y);
// Those meshes with normals and bounds, ready to draw.
std::shared_ptr<render::Mesh> MakePlaneMesh(int x, int y);
std::shared_ptr<render::Mesh> MakePlaneQuad(int x, int y);

// A floor plane "Plane" at (posX, 0, posY) on `layer` (the level's "Water"; negative: the default layer),
// spanning x by y units, with a box collider 0.1 thick and a renderer drawing mat. mesh: a plane mesh of
// that size to share, else a new one.
SceneObject& CreatePlane(float posX, float posY, int x, int y, int layer, render::Material* mat,
                         std::shared_ptr<render::Mesh> mesh = nullptr);

}  // namespace quarnel::levels
