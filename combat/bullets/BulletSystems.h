#pragma once

#include <array>
#include <vector>

#include "data/ContextsRoot.h"
#include "data/generated/Game/Game.h"
#include "data/generated/components/GameWeaponComponents.h"
#include "platform/ecs/ReactiveSystem.h"
#include "platform/physics/Queries.h"
#include "runtime/services/SharedListPool.h"

struct Services;

// One short sphere cast ahead of every collider-carrying object per fixed step; the hits live for the step.
// Stopped objects (Disable or DestroyEntity) are not cast again.
class CheckCollisionSystem final : public quarnel::ecs::IExecuteSystem, public quarnel::ecs::ICleanupSystem {
 public:
  CheckCollisionSystem(Contexts& contexts, Services& services);
  void Execute() override;
  void Cleanup() override;

 private:
  Services& _services;
  quarnel::ecs::Group<GameEntity>& _casters;
  quarnel::ecs::Group<GameEntity>& _ids;
  quarnel::ecs::Group<GameEntity>& _collisions;
  quarnel::ecs::Group<GameEntity>& _infos;
  std::vector<GameEntity*> _buffer;
  std::array<quarnel::physics::SphereCastHit, 6> _hits;
  SharedListPool<CollisionInfoComponent::CollisionInfo> _infoLists;
};

// Straight flight per fixed step, bent by CustomMovement; stopped objects stay where they stopped. The
// speed is a velocity in world units per second; CustomMovement gets it and the object's Time in seconds.
class StraightTransformSystem final : public quarnel::ecs::IExecuteSystem {
 public:
  explicit StraightTransformSystem(Contexts& contexts);
  void Execute() override;

 private:
  quarnel::ecs::Group<GameEntity>& _group;
  std::vector<GameEntity*> _buffer;
};

// What a bullet does with the first entity it found: vanish, pass a sleeping enemy, bounce or hurt.
class BulletCollisionSystem final : public quarnel::ecs::ReactiveSystem<GameEntity> {
 public:
  BulletCollisionSystem(Contexts& contexts, Services& services);

 protected:
  bool Filter(GameEntity* entity) override;
  void Execute(const std::vector<GameEntity*>& entities) override;

 private:
  void Hit(GameEntity* bullet);
  Contexts& _contexts;
  Services& _services;
};

// The impact effect of a bullet stopped by the scenery (not by a character).
class BulletHitGenerSystem final : public quarnel::ecs::ReactiveSystem<GameEntity> {
 public:
  // Characters are the "Player" and "Enemy" layers of the services' engine.
  BulletHitGenerSystem(Contexts& contexts, Services& services);

 protected:
  bool Filter(GameEntity* entity) override;
  void Execute(const std::vector<GameEntity*>& entities) override;

 private:
  Contexts& _contexts;
  int _playerLayer;
  int _enemyLayer;
};
