#pragma once

#include <array>
#include <string>
#include <vector>

#include "data/ContextsRoot.h"
#include "data/generated/Game/Game.h"
#include "platform/core/Math.h"
#include "platform/ecs/ReactiveSystem.h"
#include "platform/ecs/Systems.h"
#include "platform/physics/Queries.h"

struct Services;

namespace quarnel::levels {

// Completes an enemy once its model and weapon entity exist: weapon stats, AI type, blueprints, drops.
class RegisterEnemySystem final : public ecs::ReactiveSystem<GameEntity> {
 public:
  RegisterEnemySystem(Contexts& contexts, Services& services);
  bool Filter(GameEntity* entity) override;
  void Execute(const std::vector<GameEntity*>& entities) override;
  using ReactiveSystem::Execute;

 private:
  Contexts& _contexts;
  Services& _services;
};

// The configured speed of an enemy is a factor on its model's speed.
class RegisterEnemyCharSystem final : public ecs::ReactiveSystem<GameEntity> {
 public:
  explicit RegisterEnemyCharSystem(Contexts& contexts);
  bool Filter(GameEntity* entity) override;
  void Execute(const std::vector<GameEntity*>& entities) override;
  using ReactiveSystem::Execute;
};

// A final death turns the enemy's drop into loot and experience.
class EnemySpawnRewardSystem final : public ecs::ReactiveSystem<GameEntity> {
 public:
  explicit EnemySpawnRewardSystem(Contexts& contexts);
  bool Filter(GameEntity* entity) override;
  void Execute(const std::vector<GameEntity*>& entities) override;
  using ReactiveSystem::Execute;

 private:
  Contexts& _contexts;
};

// One notice per pass of how many enemies died in it.
class DeadEnemySystem final : public ecs::ReactiveSystem<GameEntity>, public ecs::ICleanupSystem {
 public:
  explicit DeadEnemySystem(Contexts& contexts);
  bool Filter(GameEntity* entity) override;
  void Execute(const std::vector<GameEntity*>& entities) override;
  using ReactiveSystem::Execute;
  void Cleanup() override;

 private:
  Contexts& _contexts;
};

// Experience of kills and stage finishes into the run.
class ExpRewardSystem final : public ecs::ReactiveSystem<GameEntity> {
 public:
  explicit ExpRewardSystem(Contexts& contexts);
  bool Filter(GameEntity* entity) override { return entity->hasRewardExp(); }
  void Execute(const std::vector<GameEntity*>& entities) override;
  using ReactiveSystem::Execute;

 private:
  Contexts& _contexts;
};

// The run's kill count. An enemy counts once, at its final death.
class EnemiesKilledSystem final : public ecs::ReactiveSystem<GameEntity>, public ecs::IInitializeSystem {
 public:
  explicit EnemiesKilledSystem(Contexts& contexts);
  void Initialize() override;
  bool Filter(GameEntity* entity) override;
  void Execute(const std::vector<GameEntity*>& entities) override;
  using ReactiveSystem::Execute;

 private:
  Contexts& _contexts;
};

// Loot bursts out of the body: coins, weapons and sometimes a health pack.
class RewardSystem final : public ecs::ReactiveSystem<GameEntity> {
 public:
  static constexpr int VALUEADDHEALTH = 10;
  static constexpr float CHANCEDROPHEALTH = 0.3f;
  static constexpr const char* MONEYLINK = "Loot/Coin";
  static constexpr const char* HEALTHLINK = "Loot/Health";
  static constexpr const char* LOOTLINK = "Loot/Loot";
  static constexpr const char* EFFECTHEALTH = "Loot/EffectHealth";
  static constexpr std::array<const char*, 3> EFFECTLOOT{"Loot/EffectLoot", "Loot/EffectRareLoot",
                                                         "Loot/EffectEpic"};

  RewardSystem(Contexts& contexts, Services& services);
  bool Filter(GameEntity* entity) override { return entity->hasReward(); }
  void Execute(const std::vector<GameEntity*>& entities) override;
  using ReactiveSystem::Execute;

 private:
  Contexts& _contexts;
  Services& _services;
};

// One pickup thrown out at `position`: its carrier, model and effect. id is COINID, HEALTHID or a weapon id;
// value is its coins, level a weapon's level. The pickup belongs to the game context and the scene.
void LoadMoneyObj(Contexts& contexts, Services& services, int id, int value, Vector3 position, int level);

// Pickups two seconds old within the player's reach (6 world units) start flying to the player.
class CollectRewardSystem final : public ecs::IExecuteSystem {
 public:
  CollectRewardSystem(Contexts& contexts, Services& services);
  void Execute() override;

 private:
  Contexts& _contexts;
  Services& _services;
  std::array<physics::SphereCastHit, 20> _hits{};
  int _rewardMask;
  int _waterLayer;
};

// Flying pickups close in on the player, faster over three seconds, and arrive within one unit.
class RewardToPlayerSystem final : public ecs::IExecuteSystem {
 public:
  static constexpr float DIST = 1;
  static constexpr float SQRDIST = 1;
  explicit RewardToPlayerSystem(Contexts& contexts);
  void Execute() override;

 private:
  ecs::Group<GameEntity>& _group;
  std::vector<GameEntity*> _buffer;
};

// Arrived pickups are booked into the run; one change event of AllRewards per pass.
class AllRewardsSystem final : public ecs::ReactiveSystem<GameEntity>, public ecs::IInitializeSystem {
 public:
  explicit AllRewardsSystem(Contexts& contexts);
  void Initialize() override;
  bool Filter(GameEntity* entity) override { return entity->hasCollectedReward(); }
  void Execute(const std::vector<GameEntity*>& entities) override;
  using ReactiveSystem::Execute;

 private:
  Contexts& _contexts;
};

// A health pack heals its target, never above the maximum.
class RewardHealthSystem final : public ecs::ReactiveSystem<GameEntity> {
 public:
  static constexpr const char* EFFECTPATH = "Effects/HealthReceiveEffect";
  explicit RewardHealthSystem(Contexts& contexts);
  bool Filter(GameEntity* entity) override { return entity->hasHealthBoost(); }
  void Execute(const std::vector<GameEntity*>& entities) override;
  using ReactiveSystem::Execute;

 private:
  Contexts& _contexts;
};

}  // namespace quarnel::levels
