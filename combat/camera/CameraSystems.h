#pragma once

#include <optional>
#include <vector>

#include "data/ContextsRoot.h"
#include "data/generated/Game/Game.h"
#include "platform/ecs/ReactiveSystem.h"
#include "platform/ecs/Systems.h"

class SCRCameraConfig;

// The "Camera" feature's systems: the play camera's entity, its rig, zoom and placement, shake and the
// minimap camera.

// Creates the camera entity at start; every frame zooms with the farthest enemy within 15 units and places
// the main camera at the fixed rotation behind the player.
class CameraFollowSystem final : public quarnel::ecs::IInitializeSystem, public quarnel::ecs::IExecuteSystem {
 public:
  CameraFollowSystem(Contexts& contexts, const SCRCameraConfig& config);
  void Initialize() override;
  void Execute() override;

 private:
  Contexts& _contexts;
  const SCRCameraConfig& _config;
  quarnel::ecs::Group<GameEntity>& _players;
  quarnel::ecs::Group<GameEntity>& _enemies;
  quarnel::ecs::Group<GameEntity>& _cameras;
  std::vector<quarnel::Vector3> _enemyPositions;  // reused each frame
};

// Sets the rig up at start (the player alone, no damping from an old pose, the main camera back on a
// frame later) and rebuilds its target group whenever the player's target changes.
class CameraGroupSystem final : public quarnel::ecs::ReactiveSystem<GameEntity>,
                                public quarnel::ecs::IInitializeSystem {
 public:
  explicit CameraGroupSystem(Contexts& contexts);
  void Initialize() override;

 protected:
  bool Filter(GameEntity* entity) override;
  void Execute(const std::vector<GameEntity*>& entities) override;

 private:
  void Rebuild(GameEntity& player);

  Contexts& _contexts;
  quarnel::ecs::Group<GameEntity>& _players;
  quarnel::ecs::Group<GameEntity>& _cameras;
};

// The noise gain of the rig is its resting value plus the magnitudes of the live shake entities, worked
// out afresh each pass: a shake that is marked for destruction before it was ever counted can not leave
// the camera shaking.
class CameraShakeSystem final : public quarnel::ecs::IExecuteSystem {
 public:
  explicit CameraShakeSystem(Contexts& contexts);
  void Execute() override;

 private:
  quarnel::ecs::Group<GameEntity>& _shakes;
  quarnel::ecs::Group<GameEntity>& _cameras;
  std::optional<float> _restGain;  // the authored gain, read the first time the rig is seen
};

// Every new damage request shakes the camera for 0.2 s: 4 for a critical hit, else 1.
class CameraDamageShakeSystem final : public quarnel::ecs::ReactiveSystem<GameEntity> {
 public:
  explicit CameraDamageShakeSystem(Contexts& contexts);

 protected:
  bool Filter(GameEntity* entity) override;
  void Execute(const std::vector<GameEntity*>& entities) override;

 private:
  Contexts& _contexts;
};

// Hangs the minimap camera 20 units above the rig's first target.
class CameraMinimapFollowSystem final : public quarnel::ecs::IExecuteSystem {
 public:
  explicit CameraMinimapFollowSystem(Contexts& contexts);
  void Execute() override;

 private:
  quarnel::ecs::Group<GameEntity>& _minimapCameras;
  quarnel::ecs::Group<GameEntity>& _followCameras;
};
