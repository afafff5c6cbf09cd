#pragma once

#include <vector>

#include "data/ContextsRoot.h"
#include "data/generated/Game/Game.h"
#include "platform/core/Math.h"
#include "platform/ecs/ReactiveSystem.h"

struct Services;
namespace quarnel {
class Layers;
}

// The clock boss: one second after activation or an action, it either walks to the player and fires for
// 3 s, or walks near its spawn point and releases a ring of five turning smoke bullets at its skill event.

// Activated: a second later it picks, with even chances, a shooting run or the skill (none while one
// is under way).
class AiClockSystem final : public quarnel::ecs::ReactiveSystem<GameEntity> {
 public:
  AiClockSystem(Contexts& contexts, Services& services);

 protected:
  bool Filter(GameEntity* entity) override;
  void Execute(const std::vector<GameEntity*>& entities) override;

 private:
  Contexts& _contexts;
  Services& _services;
};

// An action ended: the activation is renewed, so the next choice comes.
class AiClockCheckSkills final : public quarnel::ecs::ReactiveSystem<GameEntity> {
 public:
  explicit AiClockCheckSkills(Contexts& contexts);

 protected:
  bool Filter(GameEntity* entity) override;
  void Execute(const std::vector<GameEntity*>& entities) override;
};

// The shooting run begins: walks to where the player stands (ends at once without a player).
class AiClockShootSystem final : public quarnel::ecs::ReactiveSystem<GameEntity> {
 public:
  explicit AiClockShootSystem(Contexts& contexts);

 protected:
  bool Filter(GameEntity* entity) override;
  void Execute(const std::vector<GameEntity*>& entities) override;

 private:
  quarnel::ecs::Group<GameEntity>& _player;
};

// Arrived for the run: fires for 3 s; the action ends 3 s later.
class AiClockShootReadySystem final : public quarnel::ecs::ReactiveSystem<GameEntity> {
 public:
  AiClockShootReadySystem(Contexts& contexts, Services& services);

 protected:
  bool Filter(GameEntity* entity) override;
  void Execute(const std::vector<GameEntity*>& entities) override;

 private:
  Contexts& _contexts;
  Services& _services;
};

// The skill begins: walks to a random point near its spawn point and shows the skill's tell.
class AiClockSkillSystem final : public quarnel::ecs::ReactiveSystem<GameEntity> {
 public:
  explicit AiClockSkillSystem(Contexts& contexts);

 protected:
  bool Filter(GameEntity* entity) override;
  void Execute(const std::vector<GameEntity*>& entities) override;

 private:
  Contexts& _contexts;
};

// The skill animation's "UseSkill" event: the ring of five turning bullets with the chosen weapon's damage,
// then the action ends.
class AiClockSkillBoomSystem final : public quarnel::ecs::ReactiveSystem<GameEntity> {
 public:
  AiClockSkillBoomSystem(Contexts& contexts, Services& services);
  // The ring bullet's bend: its straight velocity turned by 120 degrees per second of age.
  static quarnel::Vector3 CustomBulletMovement(quarnel::Vector3 needVector, float currentTime);

 protected:
  bool Filter(GameEntity* entity) override;
  void Execute(const std::vector<GameEntity*>& entities) override;

 private:
  Contexts& _contexts;
  const quarnel::Layers& _layers;
};

// Arrived for the skill: starts its animation ("Use Skill") and waits for its event.
class AiClockSkillReadySystem final : public quarnel::ecs::ReactiveSystem<GameEntity> {
 public:
  explicit AiClockSkillReadySystem(Contexts& contexts);

 protected:
  bool Filter(GameEntity* entity) override;
  void Execute(const std::vector<GameEntity*>& entities) override;
};
