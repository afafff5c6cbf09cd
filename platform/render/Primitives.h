#pragma once

#include <memory>

#include "platform/render/Mesh.h"

namespace quarnel::render {

// Unit-sized shapes: box 1x1x1, sphere diameter 1, capsule and cylinder 2 high and 1 wide,
// plane 10x10 on xz facing up, quad 1x1 on xy facing -z; all centred on the origin.
enum class PrimitiveType { Box, Sphere, Capsule, Cylinder, Plane, Quad };

std::unique_ptr<Mesh> CreatePrimitive(PrimitiveType type);
// One shared mesh per type, built on first use.
const Mesh& SharedPrimitive(PrimitiveType type);

// Below this size on screen a shared primitive may be drawn as its coarser stand-in: the outlines differ by
// well under a pixel there, and hundreds of bullets cost a fraction of the triangles.
inline constexpr float kSmallStandInPixels = 16.0f;
// The coarser stand-in of a shared primitive (the sphere's), or null when it has none.
const Mesh* SmallStandIn(const Mesh& mesh);

}  // namespace quarnel::render
