#pragma once

#include <vector>

#include "data/Contexts.h"
#include "platform/core/Math.h"
#include "platform/ecs/ReactiveSystem.h"

struct Services;

// The clock boss: one second after activation or an action, it either walks to the player and fires for
// 3 s, or walks near its spawn point and releases a ring of five turning smoke bullets at its skill event.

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

class AiClockCheckSkills final : public quarnel::ecs::ReactiveSystem<GameEntity> {
 public:
  explicit AiClockCheckSkills(Contexts& contexts);

 protected:
  bool Filter(GameEntity* entity) override;
  void Execute(const std::vector<GameEntity*>& entities) override;
};

class AiClockShootSystem final : public quarnel::ecs::ReactiveSystem<GameEntity> {
 public:
  explicit AiClockShootSystem(Contexts& contexts);

 protected:
  bool Filter(GameEntity* entity) override;
  void Execute(const std::vector<GameEntity*>& entities) override;

 private:
  quarnel::ecs::Group<GameEntity>& _player;
};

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

class AiClockSkillSystem final : public quarnel::ecs::ReactiveSystem<GameEntity> {
 public:
  explicit AiClockSkillSystem(Contexts& contexts);

 protected:
  bool Filter(GameEntity* entity) override;
  void Execute(const std::vector<GameEntity*>& entities) override;

 private:
  Contexts& _contexts;
};

class AiClockSkillBoomSystem final : public quarnel::ecs::ReactiveSystem<GameEntity> {
 public:
  explicit AiClockSkillBoomSystem(Contexts& contexts);
  // The ring bullet's bend: its straight velocity turned by 120 degrees per second of age.
  static quarnel::Vector3 CustomBulletMovement(quarnel::Vector3 needVector, float currentTime);

 protected:
  bool Filter(GameEntity* entity) override;
  void Execute(const std::vector<GameEntity*>& entities) override;

 private:
  Contexts& _contexts;
};

class AiClockSkillReadySystem final : public quarnel::ecs::ReactiveSystem<GameEntity> {
 public:
  explicit AiClockSkillReadySystem(Contexts& contexts);

 protected:
  bool Filter(GameEntity* entity) override;
  void Execute(const std::vector<GameEntity*>& entities) override;
};
