/*
 * Assembles two of the run's system trees, one for the arenas and one for the stage flow. The
 * constructors do nothing but create systems and add them, handing each the contexts and services
 * it asks for. The sequence of Add calls fixes each member's place in its tree, so a new system
 * needs a deliberate position.
 */
#include "levels/RunFeatures.h"

#include "levels/ArenaSystems.h"
#include "levels/CombineRoomObjSystem.h"
#include "levels/RewardSystems.h"
#include "levels/StageFlowSystems.h"
#include "runtime/core/GameRegistry.h"

using std::make_shared;

namespace quarnel::levels {

ArenaFeature::ArenaFeature(Contexts& contexts, Services& services, const GameRegistry& registry)
    : SystemTree("Arena") {
  Add(make_shared<InitializeArenasSystem>(contexts, services));
  Add(make_shared<SpawnArenaEnemies>(contexts, services));
  Add(make_shared<SpawnerSystem>());
  Add(make_shared<SpawnBossSystem>(contexts, services));
  Add(make_shared<ArenaActivatedSystem>(contexts));
  Add(make_shared<SetAudioArena>(contexts));
  Add(make_shared<ArenaWonSystem>(contexts));
  Add(make_shared<InitBoostersSystem>(contexts));
  Add(make_shared<DeathMatchArenaSystem>(contexts));
  Add(make_shared<CombineRoomObjSystem>(contexts));
  Add(make_shared<SetDifficultLevel>(contexts));
  Add(make_shared<RegisterEnemySystem>(contexts, services));
  Add(make_shared<RegisterEnemyCharSystem>(contexts));
  Add(make_shared<EnemySpawnRewardSystem>(contexts));
  // Asked for by name and area, so this code needs no header from combat; the string must match
  // the name the registry knows.
  Add(registry.Make("LockEnemySystem", "combat", contexts, services));
  Add(make_shared<DeadEnemySystem>(contexts));
  Add(registry.Make("DisabledEnemyClearSystem", "ai", contexts, services));
  Add(make_shared<AllRewardsSystem>(contexts));
  Add(make_shared<BossDeadSystem>(contexts));
  Add(make_shared<ExpRewardSystem>(contexts));
  Add(make_shared<EnemiesKilledSystem>(contexts));
  Add(make_shared<RewardHealthSystem>(contexts));
}

// NextLevelStageSystem and FinishGameSystem both react to the FinishGame flag, and the difficulty
// step is added ahead of the pay-out. FinishSave and EndOfGameSystem are not members here.
TotalGameFeature::TotalGameFeature(Contexts& contexts, Services& services) : SystemTree("TotalGame") {
  Add(make_shared<NextLevelStageSystem>(contexts));
  Add(make_shared<RewardSystem>(contexts, services));
  Add(make_shared<GameStateSystem>(contexts));
  Add(make_shared<AudioListenerSystem>());
  Add(make_shared<FinishGameSystem>(contexts, services));
  Add(make_shared<FinishSystem>(contexts));
}

}  // namespace quarnel::levels
