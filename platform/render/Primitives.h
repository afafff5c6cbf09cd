#pragma once

#include <memory>

#include "platform/render/Mesh.h"

namespace quarnel::render {

// Unit-sized shapes: box 1x1x1, sphere diameter 1, capsule and cylinder 2 high and 1 wide,
// plane 10x10 on xz facing up, quad 1x1 on xy facing -z; all centred on the origin.
enum class PrimitiveType { Box, Sphere, Capsule, Cylinder, Plane, Quad };

// A new mesh of the caller's.
std::unique_ptr<Mesh> CreatePrimitive(PrimitiveType type);
// One shared mesh per type, built on first use and kept for the whole process.
const Mesh& SharedPrimitive(PrimitiveType type);

// What a shared primitive may be drawn as while it is small on screen, where the outlines differ by under
// a pixel and hundreds of bullets and pickups cost a fraction of the triangles.
struct StandIn {
  const Mesh* mesh;
  float belowPixels;  // used while the item's bounds cover fewer pixels across than this
  // The mesh is turned to face the camera, placed at the item's position at its (uniform) scale; items
  // scaled unevenly keep their own mesh.
  bool facesCamera;
  // Drawn as one point per item, cut round, where the shader can (ShaderDesc::sprites); the mesh elsewhere.
  bool sprite = false;
};
// The stand-in of a mesh that covers `pixels` across, or null when it has none that small: the sphere's
// are caps facing the camera (their outline is the sphere's from every side) with fewer sides the smaller
// it is, the smallest drawn as a point where it can; the cylinder's and the capsule's ones with fewer
// sides (and bands); every other mesh has none.
const StandIn* SmallStandIn(const Mesh& mesh, float pixels);

}  // namespace quarnel::render
