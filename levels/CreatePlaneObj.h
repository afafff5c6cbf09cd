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

// The mesh of a floor plane of x by y cells: one quad of two triangles, one world unit per cell, the origin
// at a corner, +x and +z across, uv c/(x + 1), r/(y + 1) at corner (c, r). Every attribute runs linearly
// across the plane and the floor shader draws the cells from the world position, so it looks as a grid of
// its cells would.
struct PlaneMesh {
  std::vector<Vector3> vertices;
  std::vector<Vector2> uv;
  std::vector<std::uint32_t> triangles;
};
PlaneMesh BuildPlaneQuad(int x, int y);
// That mesh with normals and bounds, ready to draw.
std::shared_ptr<render::Mesh> MakePlaneQuad(int x, int y);

// A floor plane "Plane" at (posX, 0, posY) on `layer` (the level's "Water"; negative: the default layer),
// spanning x by y units, with a box collider 0.1 thick and a renderer drawing mat. mesh: a plane mesh of
// that size to share, else a new one.
SceneObject& CreatePlane(float posX, float posY, int x, int y, int layer, render::Material* mat,
                         std::shared_ptr<render::Mesh> mesh = nullptr);

}  // namespace quarnel::levels
