/*
 * Runs one table of boss skills through the full AI tree and checks the warning effect each one
 * spawns. A skill is chosen by adding its component directly, which skips the random choice and
 * makes each row repeatable. Each row resets the contexts and builds a new tree, player and boss,
 * so effects from one row cannot be counted in the next. The effect is recognised by the asset
 * path in its load request.
 */
#include <functional>
#include <string>
#include <vector>

#include "ai/bosses/SCRBossConfig.h"
#include "data/generated/Game/Game.h"
#include "data/generated/components/GameAiComponents.h"
#include "data/generated/components/GameSceneComponents.h"
#include "tests/ai/BossFixture.h"
#include "tests/support/FixtureContent.h"

using quarnel::Vector3;

namespace {

using BossTellTest = BossFixture;

// Every skill shows its own tell in the pass it is chosen, before the skill lands: on the boss and following
// it, or where the fat boss's leap will land.
TEST_F(BossTellTest, EachSkillShowsItsTellAsItIsChosen) {
  // The summon tell appears in two rows because two different skills share it. Just the leap has
  // onTheBoss false, since its tell marks a place on the ground.
  const struct {
    const char* type;
    const char* animator;
    std::function<void(GameEntity*)> choose;
    const char* tell;
    bool onTheBoss;
  } cases[] = {
      {"AiClockBoss", "Enemies/Bosses/Animators/ClockBoss", [](GameEntity* b) { b->AddAiClockSkill(0); },
       "Effects/BossTells/ClockRing", true},
      {"AiFatBoss", "Enemies/Bosses/Animators/FatBoss", [](GameEntity* b) { b->AddFatBossPush(2, false); },
       "Effects/BossTells/FatPush", true},
      {"AiFatBoss", "Enemies/Bosses/Animators/FatBoss",
       [](GameEntity* b) { b->AddFatBossJump(false, Vector3::zero()); }, "Effects/BossTells/FatJump", false},
      {"AiFatBoss", "Enemies/Bosses/Animators/FatBoss", [](GameEntity* b) { b->isFatBossSkill(true); },
       "Effects/BossTells/FatSkill", true},
      {"AiIllusionist", "Enemies/Bosses/Animators/Illusionist",
       [](GameEntity* b) { b->isIllusionistShockWave(true); }, "Effects/BossTells/IllusionistShockWave",
       true},
      {"AiIllusionist", "Enemies/Bosses/Animators/Illusionist",
       [](GameEntity* b) { b->AddIllusionistCircleMovement(10, 0); }, "Effects/BossTells/IllusionistCircle",
       true},
      {"AiIllusionist", "Enemies/Bosses/Animators/Illusionist",
       [](GameEntity* b) { b->AddIllusionistMultiple(3); }, "Effects/BossTells/IllusionistSummon", true},
      {"AiIllusionist", "Enemies/Bosses/Animators/Illusionist",
       [](GameEntity* b) { b->AddIllusionistSpawnHelp(2); }, "Effects/BossTells/IllusionistSummon", true},
  };
  // The configuration is built in memory and handed over through the services before any tree is
  // made, so the rows do not depend on the content file's values.
  auto config = std::make_shared<SCRBossConfig>();
  config->character = "Enemies/Bosses/IllusionistCopy";
  quarnel::testing::FixtureContent content{&h.engine().resources()};
  content.Put(config);
  services.content = content.shared();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tell);
    // Destroys the entities of the previous row, so pointers to them must not be kept across rows.
    contexts().Reset();
    auto tree = BossTree();
    GameEntity* player = Player({0, 0, 6});
    GameEntity* boss = Boss(c.type, {0, 0, 0}, c.animator);
    boss->AddHealth(1000, 1000);
    // Every boss gets both a melee and a ranged weapon, so one setup serves all the kinds.
    WeaponOf(boss)->AddMeleeWeapon(20, 1, 0, 1);
    WeaponOf(boss)->AddWeapon(18, "Projectiles/EnemyBullet", 1, 0, 14, 3, 0, 1);
    // One pass before the choice, with no tell yet. The count of exactly one after the next pass
    // then comes from the chosen skill, and a tell spawned twice fails too.
    Step(*tree);
    ASSERT_EQ(CountAssets(c.tell), 0);
    c.choose(boss);
    Step(*tree);
    ASSERT_EQ(CountAssets(c.tell), 1);
    GameEntity* tell = nullptr;
    for (GameEntity* e : game().GetGroup(quarnel::ecs::AllOf(GameMatcher::LoadAsset())).GetEntities())
      if (e->loadAsset()->asset == c.tell) tell = e;
    ASSERT_NE(tell, nullptr);
    if (c.onTheBoss) {
      ASSERT_TRUE(tell->hasFollowObj());
      EXPECT_EQ(tell->followObj()->followObj.get(), boss);
    } else {
      // Where the leap lands: the mesh point by the standing player.
      EXPECT_FALSE(tell->hasFollowObj());
      EXPECT_NEAR((tell->loadAsset()->position - player->position()->Value()).magnitude(), 0, 0.3f);
      // The jump was added with a zero vector, while the landing point is within 0.3 of the player
      // at z 6. The exact match shows that tell and leap use one and the same target.
      EXPECT_EQ(tell->loadAsset()->position, boss->fatBossJump()->target);
    }
  }
}

}  // namespace
