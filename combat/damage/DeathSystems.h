#pragma once

#include <array>
#include <vector>

#include "data/ContextsRoot.h"
#include "data/generated/Game/Game.h"
#include "platform/ecs/ReactiveSystem.h"
#include "platform/physics/Queries.h"

struct Services;

// Health at or below 0 marks the character dead (type 1 for a suicide enemy).
class CheckHealthSystem final : public quarnel::ecs::ReactiveSystem<GameEntity> {
 public:
  explicit CheckHealthSystem(Contexts& contexts);

 protected:
  bool Filter(GameEntity* entity) override;
  void Execute(const std::vector<GameEntity*>& entities) override;
};

// The death clip; a dead enemy loses its collider, lies 3 s, sinks 2 units in 2 s and is then disabled.
class DeadSystem final : public quarnel::ecs::ReactiveSystem<GameEntity> {
 public:
  explicit DeadSystem(Contexts& contexts);

 protected:
  bool Filter(GameEntity* entity) override;
  void Execute(const std::vector<GameEntity*>& entities) override;

 private:
  GameContext& _game;
};

// Leaves what a dead character's DeadGenerator names (a mine, a pickup) where it fell.
class DeadGeneratorSystem final : public quarnel::ecs::ReactiveSystem<GameEntity> {
 public:
  DeadGeneratorSystem(Contexts& contexts, Services& services);

 protected:
  bool Filter(GameEntity* entity) override;
  void Execute(const std::vector<GameEntity*>& entities) override;

 private:
  Contexts& _contexts;
  Services& _services;
};

// A blast: one cast when its object is bound, a request per hit collider of an entity with health. The
// blast's damage is damage points per hit, its radius world units.
class DamageAreaSystem final : public quarnel::ecs::ReactiveSystem<GameEntity> {
 public:
  DamageAreaSystem(Contexts& contexts, Services& services);

 protected:
  bool Filter(GameEntity* entity) override;
  void Execute(const std::vector<GameEntity*>& entities) override;

 private:
  Contexts& _contexts;
  Services& _services;
  std::array<quarnel::physics::SphereCastHit, 12> _hits;
};

// The electric aura: every tick of more than 0.2 s, a request and a lightning per hit. The request is the
// aura's damage times the tick's seconds, so that damage is per second; the radius is in world units.
class RadiusDamageSystem final : public quarnel::ecs::IExecuteSystem {
 public:
  RadiusDamageSystem(Contexts& contexts, Services& services);
  void Execute() override;

 private:
  Contexts& _contexts;
  Services& _services;
  quarnel::ecs::Group<GameEntity>& _group;
  std::vector<GameEntity*> _buffer;
  std::array<quarnel::physics::SphereCastHit, 10> _hits;
};
