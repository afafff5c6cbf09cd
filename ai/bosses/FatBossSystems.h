#pragma once

#include <vector>

#include "data/ContextsRoot.h"
#include "data/generated/Game/Game.h"
#include "platform/ecs/ReactiveSystem.h"
#include "platform/navigation/Path.h"

struct Services;
namespace quarnel {
class Layers;
}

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

// Activated with no action under way: a second later it picks, with even chances, the push, the jump or
// the fan of projectiles.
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

// An action ended: the activation is renewed, so the next choice comes.
class FatBossSkillEnd final : public quarnel::ecs::ReactiveSystem<GameEntity> {
 public:
  explicit FatBossSkillEnd(Contexts& contexts);

 protected:
  bool Filter(GameEntity* entity) override;
  void Execute(const std::vector<GameEntity*>& entities) override;
};

// The jump begins: the "Jump" animation and the landing point, 10 units ahead of the running player when the
// player can walk there, else where the player stands, else in place; its tell shows there.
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

// The "JumpHit" landing event: a blast of the melee damage over 3 units where it landed; the jump ends.
class FatBossJumpEnd final : public quarnel::ecs::ReactiveSystem<GameEntity> {
 public:
  FatBossJumpEnd(Contexts& contexts, Services& services);

 protected:
  bool Filter(GameEntity* entity) override;
  void Execute(const std::vector<GameEntity*>& entities) override;

 private:
  Contexts& _contexts;
  const quarnel::Layers& _layers;
};

// The "JumpBegin" event: the leap itself starts.
class FatBossJumpBegin final : public quarnel::ecs::ReactiveSystem<GameEntity> {
 public:
  explicit FatBossJumpBegin(Contexts& contexts);

 protected:
  bool Filter(GameEntity* entity) override;
  void Execute(const std::vector<GameEntity*>& entities) override;
};

// Every frame of the leap: moves toward the landing point at 14 units a second.
class FatBossJumpMove final : public FatBossWatch {
 public:
  explicit FatBossJumpMove(Contexts& contexts);
  void Execute() override;
};

// Before the leap: faces the landing point.
class FatBossJumpWatch final : public FatBossWatch {
 public:
  explicit FatBossJumpWatch(Contexts& contexts);
  void Execute() override;
};

// The push begins: the running push animation as a melee attack, and its tell.
class FatBossPushSystem final : public quarnel::ecs::ReactiveSystem<GameEntity> {
 public:
  explicit FatBossPushSystem(Contexts& contexts);

 protected:
  bool Filter(GameEntity* entity) override;
  void Execute(const std::vector<GameEntity*>& entities) override;

 private:
  Contexts& _contexts;
};

// Every frame of the push: faces the player and strikes when close or after 2 s.
class FatBossPushWatchSystem final : public FatBossWatch {
 public:
  explicit FatBossPushWatchSystem(Contexts& contexts);
  void Execute() override;
};

// The strike: the "PushHit" animation; the push ends half a second later.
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

// The fan begins: the "Skill" animation and its tell.
class FatBossSkillSystem final : public quarnel::ecs::ReactiveSystem<GameEntity> {
 public:
  explicit FatBossSkillSystem(Contexts& contexts);

 protected:
  bool Filter(GameEntity* entity) override;
  void Execute(const std::vector<GameEntity*>& entities) override;

 private:
  Contexts& _contexts;
};

// The "Skill" event: three smoke projectiles 30 degrees apart ahead of it, with the melee damage; the
// action ends.
class FatBossSkillAnim final : public quarnel::ecs::ReactiveSystem<GameEntity> {
 public:
  FatBossSkillAnim(Contexts& contexts, Services& services);

 protected:
  bool Filter(GameEntity* entity) override;
  void Execute(const std::vector<GameEntity*>& entities) override;

 private:
  Contexts& _contexts;
  const quarnel::Layers& _layers;
};

// During the fan's wind-up: faces the player.
class FatBossSkillWatch final : public FatBossWatch {
 public:
  explicit FatBossSkillWatch(Contexts& contexts);
  void Execute() override;
};
