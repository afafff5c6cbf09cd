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

}  // namespace quarnel::render
