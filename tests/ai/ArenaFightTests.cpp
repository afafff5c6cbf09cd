#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "ai/RegisterAi.h"
#include "combat/RegisterCombat.h"
#include "data/ContextsRoot.h"
#include "data/generated/Game/Game.h"
#include "data/generated/Input/Input.h"
#include "data/generated/components/GameArenaComponents.h"
#include "data/generated/components/GameCharacterComponents.h"
#include "data/generated/components/GameSceneComponents.h"
#include "data/generated/components/GameWeaponComponents.h"
#include "levels/ArenaBehaviours.h"
#include "levels/RegisterLevels.h"
#include "platform/core/Log.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/navigation/Navigation.h"
#include "platform/navigation/NavigationWorld.h"
#include "platform/physics/Collider.h"
#include "platform/render/RenderWorld.h"
#include "runtime/core/GameRegistry.h"
#include "runtime/core/IView.h"
#include "runtime/roots/RuntimeTypes.h"
#include "runtime/shared/Helpers.h"
#include "tests/support/EngineHarness.h"
#include "tests/support/SourceDir.h"

namespace {

using quarnel::Vector3;

constexpr int kHoldFire = 8 * 60;

// What one enemy did in the fight.
struct Record {
  bool noticed = false;
  bool acted = false;  // shot, swung or blew up
  bool hurt = false;
  bool died = false;
  float health = 0;  // at the start
  float firstDistance = 0;
  float closest = 1e9f;
};

float Distance(GameEntity* a, GameEntity* b) {
  return (a->position()->Value() - b->position()->Value()).magnitude();
}

// The shipped stage stood in the play scene with the level, combat and AI members; each arena's own roster
// woken in turn around the real player, who holds fire for 8 s and then fires at the nearest enemy with the
// hero's weapon. Every enemy notices the player, is hurt and falls; they close in; every kind shoots, swings
// or blows up, and their attacks land.
TEST(ArenaFightTest, TheRosterNoticesClosesInFightsAndFallsToThePlayer) {
  RegisterPlatformTypes();
  RegisterRuntimeTypes();
  GameRegistry& registry = GameRegistry::global();
  if (!registry.Has("ArenaFeature")) {
    RegisterLevels(registry);
    RegisterCombat(registry);
    RegisterAi(registry);
    RegisterAiArenaMembers(registry);
  }
  quarnel::testing::HarnessOptions options;
  options.contentDir = quarnel::testing::SourceDir() / "content";
  quarnel::testing::EngineHarness h(options);
  quarnel::render::RenderWorld::Of(h.engine())
      .Install(h.engine(), {quarnel::render::DisplayMode::None, 64, 64});
  Contexts& contexts = Contexts::sharedInstance();
  contexts.Reset();
  GameContext& game = *contexts.game;
  auto& arenas = game.GetGroup(quarnel::ecs::AllOf(GameMatcher::Arena(), GameMatcher::Spawner()));
  ASSERT_TRUE(h.LoadScene("PlayScene"));
  for (int frame = 0; frame < 60 && arenas.count() < 3; ++frame) h.Step();
  ASSERT_EQ(arenas.count(), 3u);
  h.Step(30);  // models bound and weapons made
  GameEntity* player = game.GetGroup(GameMatcher::Player()).GetSingleEntity();
  ASSERT_TRUE(player && player->hasView() && player->hasHealth());
  player->ReplaceHealth(1e6f, 1e6f);  // the test watches the enemies; the player must outlive them

  std::map<std::string, bool>
      kinds;  // each kind in the rosters, and whether one of it shot, swung or blew up
  for (GameEntity* arena : arenas.GetEntities()) {
    // The player steps into the arena's room, which wakes.
    SpawnerController& spawner = *arena->spawner()->spawner;
    const std::vector<int> ids = *arena->arena()->enemies;
    ASSERT_FALSE(ids.empty());
    const quarnel::Transform& center =
        spawner.transformCenter ? *spawner.transformCenter : spawner.object().transform();
    // On the mesh by the room's centre: props may stand on the centre itself.
    Vector3 stand;
    ASSERT_TRUE(
        quarnel::navigation::Navigation::current().world().SamplePosition(center.position(), 10, &stand));
    player->view()->view->Position(stand + Vector3{0, 0.1f, 0});
    spawner.arenaActivator()->OnTriggerEnter(*spawner.object().GetComponent<quarnel::physics::BoxCollider>());
    h.Step(2);
    ASSERT_TRUE(arena->isArenaActivated());

    std::vector<GameEntity*> enemies;
    std::vector<Record> records;
    for (int id : ids) {
      GameEntity* e = ContextsExtensions::GetEntityWithId(&game, id);
      ASSERT_TRUE(e && e->hasHealth() && e->hasRegisterEnemy());
      kinds.try_emplace(e->registerEnemy()->type, false);
      enemies.push_back(e);
      records.push_back({.health = e->health()->value, .firstDistance = Distance(e, player)});
    }
    const float health0 = player->health()->value;
    for (int frame = 0; frame < 60 * 60 && !arena->isArenaWon(); ++frame) {
      contexts.input->ReplaceWatchDirInput({0, 0});  // aim at the nearest awake enemy
      // The player holds fire for a while, so that the roster shows its whole behaviour before it falls.
      if (frame > kHoldFire) contexts.input->isShootInput(true);
      h.Step();
      for (std::size_t i = 0; i < enemies.size(); ++i) {
        GameEntity* e = enemies[i];
        Record& r = records[i];
        if (!e->isEnabled() || r.died) continue;
        // Before the death check: a suicide enemy's attack is its death, in the same pass.
        GameEntity* weapon = Helpers::GetChoosenWeapon(e, contexts);
        const bool fired =
            weapon && weapon->hasWeaponCooldown() && weapon->weaponCooldown()->currentCooldown > 0;
        r.acted = r.acted || fired || e->hasAIShootAttack() || e->isMeleeCheck() || e->isAIAttack();
        r.hurt = r.hurt || (e->hasHealth() && e->health()->value < r.health);
        r.died = e->hasDead();
        if (r.died) continue;
        r.noticed = r.noticed || e->isAiAggresiveState();
        r.closest = std::min(r.closest, Distance(e, player));
      }
    }
    const auto count = [&](auto test) { return std::count_if(records.begin(), records.end(), test); };
    const auto all = static_cast<std::ptrdiff_t>(records.size());
    EXPECT_TRUE(arena->isArenaWon());
    EXPECT_EQ(count([](const Record& r) { return r.noticed; }), all);
    for (std::size_t i = 0; i < enemies.size(); ++i)
      if (records[i].acted) kinds[enemies[i]->registerEnemy()->type] = true;
    EXPECT_EQ(count([](const Record& r) { return r.hurt && r.died; }), all);
    EXPECT_GT(count([](const Record& r) { return r.closest < r.firstDistance - 1; }), 0);
    EXPECT_LT(player->health()->value, health0);  // their shots, swings and blasts landed
  }
  for (const auto& m : h.LogOf(quarnel::LogType::Exception)) ADD_FAILURE() << m.message;
  EXPECT_GE(kinds.size(), 3u);  // a mixed roster
  for (const auto& [kind, acted] : kinds) EXPECT_TRUE(acted) << kind;
}

}  // namespace
