#pragma once

#include <vector>

#include "data/Contexts.h"
#include "platform/ecs/MultiReactiveSystem.h"
#include "platform/ecs/ReactiveSystem.h"

struct Services;

// The sniper: stands when it turns aggressive, shows a warning line along its aim for 1.5 s, fires once and
// scouts for 2 s.

class AISniperActivateState final : public quarnel::ecs::ReactiveSystem<GameEntity> {
 public:
  explicit AISniperActivateState(Contexts& contexts);

 protected:
  bool Filter(GameEntity* entity) override;
  void Execute(const std::vector<GameEntity*>& entities) override;
};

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

class AISniperAggroSystem final : public quarnel::ecs::IExecuteSystem {
 public:
  // The aim line passes through the "Enemy" layer of the services' engine.
  AISniperAggroSystem(Contexts& contexts, Services& services);
  void Execute() override;

 private:
  Contexts& _contexts;
  int _enemyBit;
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

class AISniperAttackState final : public quarnel::ecs::ReactiveSystem<GameEntity> {
 public:
  explicit AISniperAttackState(Contexts& contexts);

 protected:
  bool Filter(GameEntity* entity) override;
  void Execute(const std::vector<GameEntity*>& entities) override;
};

class AISniperScoutState final : public quarnel::ecs::MultiReactiveSystem<GameEntity> {
 public:
  explicit AISniperScoutState(Contexts& contexts);

 protected:
  bool Filter(GameEntity* entity) override;
  void Execute(const std::vector<GameEntity*>& entities) override;
};
