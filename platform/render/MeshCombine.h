#pragma once

#include <memory>
#include <span>

#include "platform/render/Matrix.h"
#include "platform/render/Mesh.h"

namespace quarnel::render {

// One member of a merge; the mesh stays the caller's and is only read.
struct CombineInstance {
  const Mesh* mesh = nullptr;
  Matrix4 transform{1.0f};  // the member's local-to-world
};

// All members in one mesh in world space (one sub-mesh), normals turned with them, bounds recalculated.
// The result is the caller's and shares nothing with the members.
std::unique_ptr<Mesh> CombineMeshes(std::span<const CombineInstance> members);

}  // namespace quarnel::render
