#pragma once

#include <vector>

#include "data/ContextsRoot.h"
#include "data/generated/Game/Game.h"
#include "data/generated/Global/Global.h"
#include "data/generated/Input/Input.h"
#include "platform/ecs/ReactiveSystem.h"

struct Services;

// The auto-target: keep the current target while the aim stick rests and it is strictly in range, else the
// awake, living enemy within range (inclusive) with the best aim-weighted squared distance.
class WatchPlayerInputSystem final : public quarnel::ecs::ReactiveSystem<InputEntity> {
 public:
  WatchPlayerInputSystem(Contexts& contexts, Services& services);

 protected:
  bool Filter(InputEntity* entity) override;
  void Execute(const std::vector<InputEntity*>& entities) override;

 private:
  Contexts& _contexts;
  Services& _services;
  quarnel::ecs::Group<GameEntity>& _players;
  quarnel::ecs::Group<GameEntity>& _enemies;
};

// The movement wish: the left stick's direction at full length, turned by the camera's heading.
class MovementPlayerInputSystem final : public quarnel::ecs::ReactiveSystem<InputEntity> {
 public:
  MovementPlayerInputSystem(Contexts& contexts, Services& services);

 protected:
  bool Filter(InputEntity* entity) override;
  void Execute(const std::vector<InputEntity*>& entities) override;

 private:
  Services& _services;
  quarnel::ecs::Group<GameEntity>& _players;
};

// A touched aim stick wishes to shoot (or to strike, with a melee weapon) for this pass.
class ShootPlayerInputSystem final : public quarnel::ecs::ReactiveSystem<InputEntity>,
                                     public quarnel::ecs::ICleanupSystem {
 public:
  explicit ShootPlayerInputSystem(Contexts& contexts);
  void Cleanup() override;

 protected:
  bool Filter(InputEntity* entity) override;
  void Execute(const std::vector<InputEntity*>& entities) override;
  using ReactiveSystem::Execute;

 private:
  GameEntity* LivingPlayer();
  Contexts& _contexts;
  quarnel::ecs::Group<GameEntity>& _players;
};

// The skill button's pulse lives for one pass; the skill reacts to it in the "Player" feature.
class UltimateInputSystem final : public quarnel::ecs::ICleanupSystem {
 public:
  explicit UltimateInputSystem(Contexts& contexts);
  void Cleanup() override;

 private:
  Contexts& _contexts;
};

// "Controlls Stick" in the global tree: the stick kind from the saved settings, and back into them.
class ControllsStickSystem final : public quarnel::ecs::ReactiveSystem<GlobalEntity>,
                                   public quarnel::ecs::IInitializeSystem {
 public:
  explicit ControllsStickSystem(Contexts& contexts);
  void Initialize() override;

 protected:
  bool Filter(GlobalEntity* entity) override;
  void Execute(const std::vector<GlobalEntity*>& entities) override;
  using ReactiveSystem::Execute;

 private:
  Contexts& _contexts;
};
