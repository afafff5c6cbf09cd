/*
 * Merges the obstacle and wall meshes of each room by material when the level starts. Collect
 * sorts a room's drawable renderers into groups, and a group of two or more is combined,
 * simplified for the camera's scale and shown as one mesh. The groups are built anew for each
 * room, so no merged mesh spans two rooms.
 */
#include "levels/CombineRoomObjSystem.h"

#include <limits>
#include <vector>

#include "data/generated/Game/Game.h"
#include "data/generated/components/GameArenaComponents.h"
#include "levels/LevelMeshMerge.h"
#include "levels/RoomObjNode.h"
#include "platform/engine/SceneObject.h"
#include "platform/render/Material.h"
#include "platform/render/RenderComponents.h"

namespace quarnel::levels {

namespace {

struct MaterialGroup {
  render::Material* material;
  std::vector<render::MeshRenderer*> members;
};

// Adds to the groups already there, so obstacles and walls using the same material end up in one
// group.
void Collect(SceneObject* root, std::vector<MaterialGroup>& groups) {
  if (!root) return;
  std::vector<render::MeshRenderer*> renderers;
  root->GetComponentsInChildren(renderers);  // active objects only
  for (render::MeshRenderer* renderer : renderers) {
    auto* filter = renderer->object().GetComponent<render::MeshFilter>();
    // A disabled renderer must not become visible through the merged mesh, and one without a mesh
    // has nothing to add.
    if (!renderer->enabled() || !filter || !filter->sharedMesh()) continue;
    MaterialGroup* group = nullptr;
    for (MaterialGroup& g : groups)
      if (g.material == renderer->sharedMaterial) group = &g;
    // The pointer is used at once and searched again for the next renderer, because a later
    // emplace_back may move the groups.
    if (!group) group = &groups.emplace_back(MaterialGroup{renderer->sharedMaterial, {}});
    group->members.push_back(renderer);
  }
}

}  // namespace

CombineRoomObjSystem::CombineRoomObjSystem(Contexts& contexts)
    : _group(contexts.game->GetGroup(GameMatcher::RoomObj())) {}

void CombineRoomObjSystem::Initialize() {
  // The play camera keeps its height over the floor, so what is small on screen now stays small.
  render::CameraComponent* camera = render::CameraComponent::main();
  // Without a main camera the scale is infinite, so no piece with any extent measures as small.
  const float pixelsPerUnit =
      camera ? NearestFloorPixelsPerUnit(camera->camera()) : std::numeric_limits<float>::infinity();
  for (GameEntity* entity : _group.GetEntities()) {
    const std::shared_ptr<::VertexNode>& room = entity->roomObj()->node;
    if (!room) continue;
    std::vector<MaterialGroup> groups;
    Collect(room->Obstacle, groups);
    for (SceneObject* wall : room->Walls) Collect(wall, groups);
    for (const MaterialGroup& group : groups)
      if (group.members.size() >= 2)
        render::ShowCombined(group.members, group.material,
                             MergeLevelPieces(render::CombineParts(group.members), pixelsPerUnit,
                                              DrawsOpaqueCulled(group.material)));
  }
}

}  // namespace quarnel::levels
