#pragma once

#include <memory>
#include <vector>

#include "data/generated/components/GameBoosterComponents.h"
#include "levels/LevelPlan.h"
#include "levels/SCRLocation.h"

class Contexts;
class VertexNode;

namespace quarnel {
class Engine;
class SceneObject;
namespace render {
class CameraComponent;
}
}  // namespace quarnel

namespace quarnel::levels {

// What StandLevel made that the run needs later. The scene objects belong to the active scene and go with
// it.
struct StoodLevel {
  SceneObject* respawn = nullptr;                    // "__Respawn", tagged "Respawn"
  SceneObject* minimap = nullptr;                    // "__Minimap"
  std::vector<std::shared_ptr<::VertexNode>> rooms;  // in room order, each held by a RoomObj entity
  std::vector<SceneObject*> spawners;                // "HelloWorld", in arena order
};

// Stands a plan in the active scene in the builder's order: custom rooms, start point, then per room its
// floors (drawn as one merged mesh with a material copy, a minimap copy of each plane), walls, band tiles,
// navigation bake, reflection capture, centre tiles, doors and RoomObj entity; then corridors, decals,
// spawners and fillers. Pieces, materials and layers come from `engine`. Throws Error when a template or
// material the plan names is missing.
StoodLevel StandLevel(const LevelPlan& plan, const SCRLocation& location, Contexts& contexts, Engine& engine,
                      render::CameraComponent* cubemapCamera);

}  // namespace quarnel::levels
