#pragma once

#include <memory>
#include <vector>

#include "levels/VertexNode.h"

namespace quarnel {
class SceneObject;
namespace render {
class CameraComponent;
class CubemapTexture;
class RenderWorld;
}  // namespace render
}  // namespace quarnel

// The room a RoomObj entity holds: the generated room and the scene objects the level builder made for it.
// The objects belong to the play scene and live as long as the entity.
class VertexNode : public quarnel::levels::VertexNode {
 public:
  using quarnel::levels::VertexNode::VertexNode;
  explicit VertexNode(const quarnel::levels::VertexNode& room) : quarnel::levels::VertexNode(room) {}

  std::vector<quarnel::SceneObject*> Objects;  // what draws the floor, with a material of its own
  std::vector<quarnel::SceneObject*> Walls;    // wall and corner pieces
  quarnel::SceneObject* Obstacle = nullptr;    // "__Obstacles", or "__Minimap" for the minimap's entity
  quarnel::SceneObject* CameraRecord = nullptr;
  quarnel::SceneObject* LightHolder = nullptr;
  std::vector<quarnel::SceneObject*> Blocks;  // the door pieces' closing parts
  std::shared_ptr<quarnel::render::CubemapTexture> Cubemap;

  // The room's reflection capture of `render`'s scene from its camera record onto its floor planes'
  // materials. Without a graphics device only the capture box and its properties are set.
  void RenderCubemap(quarnel::render::RenderWorld& render, quarnel::render::CameraComponent* cam);
};
