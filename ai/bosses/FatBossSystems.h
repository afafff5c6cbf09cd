#pragma once

#include <vector>

#include "data/Contexts.h"
#include "platform/ecs/ReactiveSystem.h"
#include "platform/navigation/Path.h"

struct Services;

// The fat boss: one second after activation or an action it pushes into the player, leaps onto a point
// ahead of the running player with a landing blast, or throws a fan of three smoke projectiles.

// An every-frame system of the fat boss over one group, facing the single player.
class FatBossWatch : public quarnel::ecs::IExecuteSystem {
 protected:
  FatBossWatch(Contexts& contexts, const quarnel::ecs::Matcher& matcher);
  quarnel::ecs::Group<GameEntity>& _group;
  quarnel::ecs::Group<GameEntity>& _player;
  std::vector<GameEntity*> _buffer;
};

class FatBossActivatedSystem final : public quarnel::ecs::ReactiveSystem<GameEntity> {
 public:
  FatBossActivatedSystem(Contexts& contexts, Services& services);

 protected:
  bool Filter(GameEntity* entity) override;
  void Execute(const std::vector<GameEntity*>& entities) override;

 private:
  Contexts& _contexts;
  Services& _services;
};

class FatBossSkillEnd final : public quarnel::ecs::ReactiveSystem<GameEntity> {
 public:
  explicit FatBossSkillEnd(Contexts& contexts);

 protected:
  bool Filter(GameEntity* entity) override;
  void Execute(const std::vector<GameEntity*>& entities) override;
};

class FatBossJumpSystem final : public quarnel::ecs::ReactiveSystem<GameEntity> {
 public:
  FatBossJumpSystem(Contexts& contexts, Services& services);

 protected:
  bool Filter(GameEntity* entity) override;
  void Execute(const std::vector<GameEntity*>& entities) override;

 private:
  bool Walkable(quarnel::Vector3 from, quarnel::Vector3 to);

  Contexts& _contexts;
  Services& _services;
  quarnel::ecs::Group<GameEntity>& _player;
  quarnel::navigation::Path _path;
};

class FatBossJumpEnd final : public quarnel::ecs::ReactiveSystem<GameEntity> {
 public:
  explicit FatBossJumpEnd(Contexts& contexts);

 protected:
  bool Filter(GameEntity* entity) override;
  void Execute(const std::vector<GameEntity*>& entities) override;

 private:
  Contexts& _contexts;
};

class FatBossJumpBegin final : public quarnel::ecs::ReactiveSystem<GameEntity> {
 public:
  explicit FatBossJumpBegin(Contexts& contexts);

 protected:
  bool Filter(GameEntity* entity) override;
  void Execute(const std::vector<GameEntity*>& entities) override;
};

class FatBossJumpMove final : public FatBossWatch {
 public:
  explicit FatBossJumpMove(Contexts& contexts);
  void Execute() override;
};

class FatBossJumpWatch final : public FatBossWatch {
 public:
  explicit FatBossJumpWatch(Contexts& contexts);
  void Execute() override;
};

class FatBossPushSystem final : public quarnel::ecs::ReactiveSystem<GameEntity> {
 public:
  explicit FatBossPushSystem(Contexts& contexts);

 protected:
  bool Filter(GameEntity* entity) override;
  void Execute(const std::vector<GameEntity*>& entities) override;

 private:
  Contexts& _contexts;
};

class FatBossPushWatchSystem final : public FatBossWatch {
 public:
  explicit FatBossPushWatchSystem(Contexts& contexts);
  void Execute() override;
};

class FatBossPushHitSystem final : public quarnel::ecs::ReactiveSystem<GameEntity> {
 public:
  FatBossPushHitSystem(Contexts& contexts, Services& services);

 protected:
  bool Filter(GameEntity* entity) override;
  void Execute(const std::vector<GameEntity*>& entities) override;

 private:
  Contexts& _contexts;
  Services& _services;
};

class FatBossSkillSystem final : public quarnel::ecs::ReactiveSystem<GameEntity> {
 public:
  explicit FatBossSkillSystem(Contexts& contexts);

 protected:
  bool Filter(GameEntity* entity) override;
  void Execute(const std::vector<GameEntity*>& entities) override;

 private:
  Contexts& _contexts;
};

class FatBossSkillAnim final : public quarnel::ecs::ReactiveSystem<GameEntity> {
 public:
  explicit FatBossSkillAnim(Contexts& contexts);

 protected:
  bool Filter(GameEntity* entity) override;
  void Execute(const std::vector<GameEntity*>& entities) override;

 private:
  Contexts& _contexts;
};

class FatBossSkillWatch final : public FatBossWatch {
 public:
  explicit FatBossSkillWatch(Contexts& contexts);
  void Execute() override;
};
