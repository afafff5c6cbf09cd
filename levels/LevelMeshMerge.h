#pragma once

#include <memory>
#include <span>

#include "platform/render/MeshCombine.h"

namespace quarnel::render {
class Camera;
class Material;
class Mesh;
}  // namespace quarnel::render

namespace quarnel::levels {

// Pixels per world unit on the floor at the nearest the camera comes to it: straight below a perspective
// camera (its height), anywhere for an orthographic one. 0 when it shows nothing.
float NearestFloorPixelsPerUnit(const render::Camera& camera);

// A room's standing pieces in one mesh in world space, as cameras above the floor see them: a round piece
// that stays small on screen at `pixelsPerUnit` (its width across x and z) is merged as its primitive's
// coarser stand-in, and faces turned down on or under the floor, which no such camera can see, are left out.
// When the pieces draw opaque with their back faces culled, so are the faces that lie in one of their solid
// boxes (the box primitive, turned by quarter turns) and face into it: those between touching boxes.
// Whether pieces drawn with the material hide their insides: opaque, back faces culled.
bool DrawsOpaqueCulled(const render::Material* material);

std::unique_ptr<render::Mesh> MergeLevelPieces(std::span<const render::CombineInstance> pieces,
                                               float pixelsPerUnit, bool opaque);

}  // namespace quarnel::levels
