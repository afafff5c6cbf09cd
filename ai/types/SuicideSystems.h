#pragma once

#include <vector>

#include "data/Contexts.h"
#include "platform/ecs/ReactiveSystem.h"

struct Services;

// The suicide enemy: its swing drops its own health to zero; its death animation's "EXPLOSIONS" event makes
// an area blast of its melee weapon's damage.

class AISuicideAggressive final : public quarnel::ecs::ReactiveSystem<GameEntity> {
 public:
  explicit AISuicideAggressive(Contexts& contexts);

 protected:
  bool Filter(GameEntity* entity) override;
  void Execute(const std::vector<GameEntity*>& entities) override;
};

class AISuicideExp final : public quarnel::ecs::ReactiveSystem<GameEntity> {
 public:
  AISuicideExp(Contexts& contexts, Services& services);

 protected:
  bool Filter(GameEntity* entity) override;
  void Execute(const std::vector<GameEntity*>& entities) override;

 private:
  Contexts& _contexts;
  Services& _services;
};

class AiSuicideDeadSystem final : public quarnel::ecs::ReactiveSystem<GameEntity> {
 public:
  // The dying body moves to the "Water" layer of the services' engine.
  AiSuicideDeadSystem(Contexts& contexts, Services& services);

 protected:
  bool Filter(GameEntity* entity) override;
  void Execute(const std::vector<GameEntity*>& entities) override;

 private:
  int _death;
  int _dyingLayer;  // -1 when the layer is not named
};
