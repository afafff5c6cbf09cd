// One play frame of a woken arena: the shipped stage with the combat, AI and level members registered, an
// arena of 20 awake enemies and 50 pickups flying to the player; each iteration is one whole engine frame
// ("Global", "Update", "Fixed Update", "Global Clean"), headless.
#include <benchmark/benchmark.h>

#include <algorithm>

#include "ai/RegisterAi.h"
#include "combat/RegisterCombat.h"
#include "combat/config/SCRWeapons.h"
#include "data/ContextsRoot.h"
#include "data/generated/Game/Game.h"
#include "data/generated/components/GameArenaComponents.h"
#include "data/generated/components/GameSceneComponents.h"
#include "levels/ArenaBehaviours.h"
#include "levels/RegisterLevels.h"
#include "platform/engine/Objects.h"
#include "platform/engine/SceneObject.h"
#include "platform/physics/Rigidbody.h"
#include "runtime/core/GameRegistry.h"
#include "runtime/core/IView.h"
#include "runtime/roots/RuntimeTypes.h"
#include "tests/support/EngineHarness.h"

namespace {

using namespace quarnel;
using namespace quarnel::levels;

void BM_WokenArenaFrame(benchmark::State& state) {
  RegisterPlatformTypes();
  RegisterRuntimeTypes();
  GameRegistry& registry = GameRegistry::global();
  if (!registry.Has("ArenaFeature")) {
    RegisterLevels(registry);
    RegisterCombat(registry);
    RegisterAi(registry);
    RegisterAiArenaMembers(registry);
  }
  testing::HarnessOptions options;
  options.contentDir = QUARNEL_CONTENT_DIR;
  testing::EngineHarness h(options);
  Contexts& contexts = Contexts::sharedInstance();
  contexts.Reset();
  GameContext& game = *contexts.game;
  auto& arenas = game.GetGroup(ecs::AllOf(GameMatcher::Arena(), GameMatcher::Spawner()));
  if (!h.LoadScene("PlayScene")) {
    state.SkipWithError("the play scene did not load");
    return;
  }
  for (int frame = 0; frame < 60 && arenas.count() < 3; ++frame) h.Step();
  if (arenas.count() < 3) {
    state.SkipWithError("the arenas were not set up");
    return;
  }
  GameEntity* arena = arenas.GetEntities()[0];
  SpawnerController& spawner = *arena->spawner()->spawner;
  // The play trees make everything: 20 enemies for the first arena, then 5 coins and 45 weapon pickups.
  arena->ReplaceSpawnArenaEnemies(20, 1, 0, false);
  h.Step(2);
  const std::size_t spawned = arena->arena()->enemies->size();
  // Nobody may die while measured: the arena stays woken with all its enemies.
  for (int id : *arena->arena()->enemies)
    if (GameEntity* enemy = ContextsExtensions::GetEntityWithId(&game, id)) enemy->ReplaceHealth(1e9f, 1e9f);
  arena->isArenaActivated(true);
  h.Step(30);  // models bound, weapons made, the arena awake
  GameEntity* player = game.GetGroup(GameMatcher::Player()).GetSingleEntity();
  const auto weapons = SCRWeapons::Instance().WeaponsRare(0, -1);
  if (weapons.empty()) {
    state.SkipWithError("no common weapon");
    return;
  }
  SaveControllerRecords::WeaponObj drop;
  drop.id = weapons[0]->id;
  drop.damage = 10;
  auto drops = std::make_shared<std::vector<SaveControllerRecords::WeaponObj>>(45, drop);
  game.CreateEntity()->AddReward(spawner.object().transform().position() + Vector3{6, 1, 0}, 5, drops);
  h.Step();
  if (!player || !player->hasView()) {
    state.SkipWithError("no player");
    return;
  }
  if (player->hasHealth()) player->ReplaceHealth(1e9f, 1e9f);
  std::vector<GameEntity*> buffer, pickups;
  for (GameEntity* e : game.GetEntities(buffer))
    if (e->hasRewardObj()) pickups.push_back(e);
  // The magnet catches them as in play (kinematic, out of the reward layer), 20 a pass: lay them by the
  // player, old enough, until every one flies.
  const Vector3 near = player->view()->view->Position() + Vector3{2, 1, 0};
  for (int pass = 0; pass < 10; ++pass) {
    const auto waiting =
        std::count_if(pickups.begin(), pickups.end(), [](GameEntity* e) { return !e->hasCollectReward(); });
    if (waiting == 0) break;
    for (GameEntity* e : pickups)
      if (!e->hasCollectReward()) {
        e->view()->view->Position(near);
        e->ReplaceTime(2.5f);
      }
    h.Step();
  }
  for (GameEntity* e : pickups)
    if (!e->hasCollectReward() || !e->rigidbody()->rigid->isKinematic) {
      state.SkipWithError("the magnet did not catch every pickup");
      return;
    }
  const Vector3 start = player->view()->view->Position() + Vector3{30, 1, 0};
  for (auto _ : state) {
    state.PauseTiming();
    // Keep them in flight: back to the start, young, before each measured frame.
    for (GameEntity* e : pickups) {
      e->view()->view->Position(start);
      e->ReplaceTime(0);
    }
    state.ResumeTiming();
    h.Step();
  }
  state.counters["spawned"] = static_cast<double>(spawned);
  state.counters["awake"] = static_cast<double>(arena->arena()->enemies->size());
  state.counters["pickups"] = static_cast<double>(pickups.size());
}
BENCHMARK(BM_WokenArenaFrame)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(200)
    ->Repetitions(5)
    ->ReportAggregatesOnly();

}  // namespace
