#pragma once

#include <memory>
#include <vector>

#include "data/ContextsRoot.h"
#include "data/generated/Game/Game.h"
#include "platform/camera/LiveTransforms.h"
#include "platform/ecs/ReactiveSystem.h"
#include "platform/ecs/Systems.h"
#include "platform/render/CullingGroup.h"

namespace quarnel::render {
class Material;
}

// The "View" feature's systems: lightning lines, the hit flash and the culling of sleeping enemies.

// Keeps each lightning effect's two end points on the transforms it joins; an end whose object is gone
// stays where it was last.
class LineFollowSystem final : public quarnel::ecs::IExecuteSystem {
 public:
  explicit LineFollowSystem(Contexts& contexts);
  void Execute() override;

 private:
  quarnel::ecs::Group<GameEntity>& _lines;
  quarnel::LiveTransforms _live;  // forgotten whenever no line is left, so it stays small
};

// A hit character flashes: its renderers' "_AddColorValue" to white over 0.1 s, back to black over the
// next 0.1 s, with the "_ADDCOLOR" keyword on for the length of the flash. A new hit restarts the flash
// from the colour the materials have at that moment. A character keeps its flash while it lives and plays
// it again, so hits make no tweens after its first.
class DamageAnimSystem final : public quarnel::ecs::ReactiveSystem<GameEntity> {
 public:
  explicit DamageAnimSystem(Contexts& contexts);

 protected:
  bool Filter(GameEntity* entity) override;
  void Execute(const std::vector<GameEntity*>& entities) override;

 private:
  GameContext& _game;
  std::vector<quarnel::render::Material*> _materials;  // the hit character's, kept between hits
};

// One culling group of radius-15 spheres over the enemies, bound to the follow camera: sleeping enemies
// are on only while their sphere is in view. The spheres are rebuilt whenever an enemy with a view is
// added; the enemies are remembered in an array parallel to the spheres, so a report names the enemy its
// sphere was made for even after the group's list changed.
class CullCharactersSystem final : public quarnel::ecs::ReactiveSystem<GameEntity>,
                                   public quarnel::ecs::ITearDownSystem {
 public:
  explicit CullCharactersSystem(Contexts& contexts);
  ~CullCharactersSystem() override;
  void TearDown() override;

  // The group, for the frame's render phase and for tests; null after tear-down. Owned by the system.
  quarnel::render::CullingGroup* cullingGroup() { return _culling.get(); }

 protected:
  bool Filter(GameEntity* entity) override;
  void Execute(const std::vector<GameEntity*>& entities) override;

 private:
  void OnStateChanged(const quarnel::render::CullingGroupEvent& event);

  quarnel::ecs::Group<GameEntity>& _enemies;
  quarnel::ecs::Group<GameEntity>& _followCameras;
  std::unique_ptr<quarnel::render::CullingGroup> _culling;
  std::vector<quarnel::render::BoundingSphere> _spheres;
  std::vector<quarnel::ecs::EntityHandle<GameEntity>> _sphereEnemies;
};
