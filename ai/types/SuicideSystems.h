#pragma once

#include <vector>

#include "data/ContextsRoot.h"
#include "data/generated/Game/Game.h"
#include "platform/ecs/ReactiveSystem.h"

struct Services;

// The suicide enemy: its swing drops its own health to zero; its death animation's "EXPLOSIONS" event makes
// an area blast of its melee weapon's damage.

// The swing (attack begun): the enemy's health drops to zero, which starts its dying.
class AISuicideAggressive final : public quarnel::ecs::ReactiveSystem<GameEntity> {
 public:
  explicit AISuicideAggressive(Contexts& contexts);

 protected:
  bool Filter(GameEntity* entity) override;
  void Execute(const std::vector<GameEntity*>& entities) override;
};

// The "EXPLOSIONS" animation event: a blast view and damage area of the melee weapon's damage over the
// attack point's radius, then the enemy is disabled and dies for good (death type 0).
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

// The first death (type 1, before the blast): the death animation, the body moved to the "Water" layer
// and the warning shown.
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
