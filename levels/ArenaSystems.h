#pragma once

#include <memory>
#include <vector>

#include "data/ContextsRoot.h"
#include "data/generated/Game/Game.h"
#include "platform/ecs/ReactiveSystem.h"
#include "platform/ecs/Systems.h"

class SCREnemiesConfig;
struct Services;
class SpawnerController;

namespace quarnel::levels {

// Makes an arena entity for every spawner of the level and asks for its enemies.
class InitializeArenasSystem final : public ecs::IInitializeSystem {
 public:
  InitializeArenasSystem(Contexts& contexts, Services& services);
  void Initialize() override;

 private:
  Contexts& _contexts;
  Services& _services;
};

// Fills each requested arena with sleeping enemies drawn by cost.
class SpawnArenaEnemies final : public ecs::ReactiveSystem<GameEntity> {
 public:
  SpawnArenaEnemies(Contexts& contexts, Services& services);
  bool Filter(GameEntity* entity) override;
  void Execute(const std::vector<GameEntity*>& entities) override;
  using ReactiveSystem::Execute;

 private:
  Contexts& _contexts;
  Services& _services;
};

// Kept for its place in the feature; spawning is SpawnArenaEnemies' work.
class SpawnerSystem final : public ecs::IExecuteSystem {
 public:
  void Execute() override {}
};

// One enemy of the roster entry `enemyId` at a random navigation point of the spawner's room, with its
// health bar (and smoke when `effect`). Returns its id, or -1 when no point was found (then nothing is
// made).
int SpawnEnemy(Contexts& contexts, Services& services, int enemyId, const SpawnerController& spawner,
               bool effect);

// The boss of the location, asleep at the boss room's spawn point.
class SpawnBossSystem final : public ecs::IInitializeSystem {
 public:
  // The bosses are the enemy list the services hand down.
  SpawnBossSystem(Contexts& contexts, Services& services);
  void Initialize() override;

 private:
  Contexts& _contexts;
  Services& _services;
  const SCREnemiesConfig& _enemies;
  ecs::Group<GameEntity>& _bossArenas;
};

// Hears the deaths of one woken arena's enemies; the last one wins the arena.
class ArenaDelegateClass final : public IDeadListener {
 public:
  explicit ArenaDelegateClass(GameEntity* arena) : _arenaEntity(arena) {}
  void OnDead(GameEntity* entity, int typeDeath) override;

 private:
  ecs::EntityHandle<GameEntity> _arenaEntity;
};

// The player walked in: the doors close and the arena's enemies wake. Missing or already dead enemies are
// dropped first; an arena left without enemies is won at once.
class ArenaActivatedSystem final : public ecs::ReactiveSystem<GameEntity> {
 public:
  explicit ArenaActivatedSystem(Contexts& contexts);
  bool Filter(GameEntity* entity) override;
  void Execute(const std::vector<GameEntity*>& entities) override;
  using ReactiveSystem::Execute;

 private:
  Contexts& _contexts;
  std::vector<std::unique_ptr<ArenaDelegateClass>> _delegates;
};

// The fight music while an arena fights, silence when it stops.
class SetAudioArena final : public ecs::ReactiveSystem<GameEntity> {
 public:
  static constexpr const char* SOUNDMUSIC = "FightMusic";
  explicit SetAudioArena(Contexts& contexts);
  bool Filter(GameEntity*) override { return true; }
  void Execute(const std::vector<GameEntity*>& entities) override;
  using ReactiveSystem::Execute;

 private:
  Contexts& _contexts;
};

// The last enemy fell: the doors open.
class ArenaWonSystem final : public ecs::ReactiveSystem<GameEntity> {
 public:
  explicit ArenaWonSystem(Contexts& contexts);
  bool Filter(GameEntity* entity) override;
  void Execute(const std::vector<GameEntity*>& entities) override;
  using ReactiveSystem::Execute;
};

// Raises every booster of the run again so that it applies to the new stage's player.
class InitBoostersSystem final : public ecs::IInitializeSystem {
 public:
  explicit InitBoostersSystem(Contexts& contexts) : _contexts(contexts) {}
  void Initialize() override;

 private:
  Contexts& _contexts;
};

// The wave timer of the death-match mode, which nothing switches on.
class DeathMatchArenaSystem final : public ecs::IExecuteSystem {
 public:
  explicit DeathMatchArenaSystem(Contexts& contexts);
  void Execute() override;

 private:
  Contexts& _contexts;
  ecs::Group<GameEntity>& _group;
  std::vector<GameEntity*> _buffer;
};

// Scales a new enemy's health and damage by the difficulty.
class SetDifficultLevel final : public ecs::ReactiveSystem<GameEntity> {
 public:
  explicit SetDifficultLevel(Contexts& contexts);
  bool Filter(GameEntity* entity) override { return entity->hasRegisterEnemy(); }
  void Execute(const std::vector<GameEntity*>& entities) override;
  using ReactiveSystem::Execute;

 private:
  Contexts& _contexts;
};

// Every boss of the stage is dead.
class BossDeadSystem final : public ecs::ReactiveSystem<GameEntity> {
 public:
  explicit BossDeadSystem(Contexts& contexts);
  bool Filter(GameEntity* entity) override;
  void Execute(const std::vector<GameEntity*>& entities) override;
  using ReactiveSystem::Execute;

 private:
  Contexts& _contexts;
  ecs::Group<GameEntity>& _livingBosses;
};

}  // namespace quarnel::levels
