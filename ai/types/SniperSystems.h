#pragma once

#include <vector>

#include "data/ContextsRoot.h"
#include "data/generated/Game/Game.h"
#include "platform/ecs/MultiReactiveSystem.h"
#include "platform/ecs/ReactiveSystem.h"

struct Services;
namespace quarnel::physics {
class Physics;
}

// The sniper: stands when it turns aggressive, shows a warning line along its aim for 1.5 s, fires once and
// scouts for 2 s.

// More snipers than ever in the scene: the pool gets a warning line for each, so that no aim makes one.
class AISniperPrefillLines final : public quarnel::ecs::IExecuteSystem {
 public:
  explicit AISniperPrefillLines(Contexts& contexts);
  void Execute() override;

 private:
  Contexts& _contexts;
  quarnel::ecs::Group<GameEntity>& _snipers;
  int _prefilled = 0;
};

// Activated (again after every shot): scouts for 2 s.
class AISniperActivateState final : public quarnel::ecs::ReactiveSystem<GameEntity> {
 public:
  explicit AISniperActivateState(Contexts& contexts);

 protected:
  bool Filter(GameEntity* entity) override;
  void Execute(const std::vector<GameEntity*>& entities) override;
};

// Turned aggressive: stops, starts the 1.5 s aim and makes the warning line (kept by its view id).
class AISniperStartAggroState final : public quarnel::ecs::ReactiveSystem<GameEntity> {
 public:
  AISniperStartAggroState(Contexts& contexts, Services& services);

 protected:
  bool Filter(GameEntity* entity) override;
  void Execute(const std::vector<GameEntity*>& entities) override;

 private:
  Contexts& _contexts;
  Services& _services;
};

// Every frame while aiming: the line runs from the shoot point along the aim to what it hits (20 units when
// nothing is hit within 100; enemies are seen through); the sniper faces the player and attacks when the aim
// time is over.
class AISniperAggroSystem final : public quarnel::ecs::IExecuteSystem {
 public:
  // The aim line passes through the "Enemy" layer of the services' engine.
  AISniperAggroSystem(Contexts& contexts, Services& services);
  void Execute() override;

 private:
  Contexts& _contexts;
  int _enemyBit;
  quarnel::physics::Physics& _physics;
  quarnel::ecs::Group<GameEntity>& _group;
  quarnel::ecs::Group<GameEntity>& _player;
  std::vector<GameEntity*> _buffer;
};

// The line goes when the sniper fires, dies or is disabled while aggressive.
class AISniperRemoveLine final : public quarnel::ecs::MultiReactiveSystem<GameEntity> {
 public:
  explicit AISniperRemoveLine(Contexts& contexts);

 protected:
  bool Filter(GameEntity* entity) override;
  void Execute(const std::vector<GameEntity*>& entities) override;

 private:
  Contexts& _contexts;
};

// The attack: one shot prepared, and the activation renewed so that the sniper scouts again.
class AISniperAttackState final : public quarnel::ecs::ReactiveSystem<GameEntity> {
 public:
  explicit AISniperAttackState(Contexts& contexts);

 protected:
  bool Filter(GameEntity* entity) override;
  void Execute(const std::vector<GameEntity*>& entities) override;
};

// Scouting with no walk order (scouting begun, or a walk ended): asks for a new way to walk.
class AISniperScoutState final : public quarnel::ecs::MultiReactiveSystem<GameEntity> {
 public:
  explicit AISniperScoutState(Contexts& contexts);

 protected:
  bool Filter(GameEntity* entity) override;
  void Execute(const std::vector<GameEntity*>& entities) override;
};
