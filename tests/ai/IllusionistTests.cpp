#include <cmath>
#include <set>

#include "ai/bosses/SCRBossConfig.h"
#include "ai/config/SCRDropRate.h"
#include "data/generated/Game/Game.h"
#include "data/generated/components/GameAiComponents.h"
#include "data/generated/components/GameArenaComponents.h"
#include "data/generated/components/GameCharacterComponents.h"
#include "data/generated/components/GameSceneComponents.h"
#include "data/generated/components/GameWeaponComponents.h"
#include "platform/anim/Animator.h"
#include "platform/core/Random.h"
#include "platform/tween/TweenManager.h"
#include "runtime/core/IView.h"
#include "tests/ai/BossFixture.h"
#include "tests/support/FixtureContent.h"

using quarnel::Vector3;

namespace {

constexpr const char* kAnimator = "Enemies/Bosses/Animators/Illusionist";
constexpr const char* kCopyModel = "Enemies/Bosses/IllusionistCopy";

class IllusionistTest : public BossFixture {
 protected:
  IllusionistTest() {
    auto config = std::make_shared<SCRBossConfig>();
    config->character = kCopyModel;
    content.Put(config);
    services.content = content.shared();
  }

  quarnel::testing::FixtureContent content{&h.engine().resources()};

  GameEntity* Caster(quarnel::ecs::Systems& tree, Vector3 at = {0, 0, 0}) {
    GameEntity* boss = Boss("AiIllusionist", at, kAnimator);
    boss->AddHealth(1000, 1000);
    WeaponOf(boss)->AddWeapon(18, "Projectiles/EnemyBullet", 1, 0, 14, 3, 0, 1);
    Step(tree);
    return boss;
  }
  GameEntity* Room(Vector3 spawn) {
    GameEntity* room = game().CreateEntity();
    room->AddArena(nullptr, std::make_shared<std::vector<int>>());
    room->AddBossArena(spawn);
    return room;
  }
  std::vector<GameEntity*> Others(GameEntity* boss) {
    std::vector<GameEntity*> found;
    for (GameEntity* e : game().GetGroup(quarnel::ecs::AllOf(GameMatcher::Illusionist())).GetEntities())
      if (e != boss) found.push_back(e);
    return found;
  }
  static int StateOf(GameEntity* e) {
    if (e->hasIllusionistInspect()) return 0;
    if (e->isIllusionistShockWave()) return 1;
    if (e->hasIllusionistCircleMovement()) return 2;
    if (e->hasIllusionistSpawnHelp()) return 3;
    return -1;
  }
  // Ends whatever state runs as its own end would, then waits for the next choice.
  int NextState(quarnel::ecs::Systems& tree, GameEntity* boss) {
    const int state = StateOf(boss);
    if (state == 0) boss->mutableIllusionistInspect()->time = 0;
    if (state == 2) boss->mutableIllusionistCircleMovement()->time = 0;
    if (state == 1) {
      if (boss->hasAIInspect()) boss->RemoveAIInspect();
      Step(tree);
      boss->ReplaceAnimCatcher("UseSkill");
    }
    Step(tree);
    Steps(tree, 1.05f);
    return StateOf(boss);
  }
};

TEST_F(IllusionistTest, TheFirstChoiceIsAnImmediateInspectAndNoStateFollowsItself) {
  auto tree = BossTree();
  Player({0, 0, 8});
  GameEntity* boss = Caster(*tree);
  boss->isAIActivated(true);
  Step(*tree);
  ASSERT_EQ(StateOf(boss), 0);
  EXPECT_NEAR(boss->illusionistInspect()->time, 10, 0.02f);  // counted down in the same pass
  std::set<int> seen;
  int last = 0;
  for (int i = 0; i < 24; ++i) {
    const int next = NextState(*tree, boss);
    ASSERT_GE(next, 0) << "no state chosen after " << last;
    EXPECT_NE(next, last);
    seen.insert(next);
    last = next;
  }
  EXPECT_EQ(seen, (std::set<int>{0, 1, 2}));
}

TEST_F(IllusionistTest, TheShockwaveWalksNearThePlayerCastsAndBlastsAroundItself) {
  auto tree = BossTree();
  Player({0, 0, 8});
  GameEntity* boss = Caster(*tree);
  boss->isIllusionistShockWave(true);
  Step(*tree);
  ASSERT_TRUE(boss->hasAIInspect());
  EXPECT_LE((boss->aIInspect()->position - Vector3{0, 0, 8}).magnitude(), 5.3f);
  boss->RemoveAIInspect();
  Step(*tree);
  boss->ReplaceAnimCatcher("UseSkill");
  Step(*tree);
  EXPECT_FALSE(boss->isIllusionistShockWave());
  EXPECT_EQ(boss->illusionist()->lastState, 1);
  ASSERT_EQ(CountAssets("Test/ShockWave"), 1);
  for (GameEntity* e : game().GetGroup(quarnel::ecs::AllOf(GameMatcher::DamageArea())).GetEntities()) {
    EXPECT_FLOAT_EQ(e->damageArea()->damage, 30);
    EXPECT_FLOAT_EQ(e->damageArea()->radiusDamage, 5);
    EXPECT_FALSE(e->collider()->layerMask & (1 << Layer("Enemy")));  // spares the caster's layer
    EXPECT_TRUE(e->collider()->layerMask & (1 << Layer("Player")));
  }
}

TEST_F(IllusionistTest, TheCircleFiresEveryFewFramesForTenSeconds) {
  auto tree = BossTree();
  Player({0, 0, 8});
  GameEntity* boss = Caster(*tree);
  boss->AddIllusionistCircleMovement(10, 0);
  Step(*tree);
  EXPECT_TRUE(AnimatorOf(boss).GetBool("CircleFire"));
  int shots = 0;
  for (int i = 0; i < 600 && boss->hasIllusionistCircleMovement(); ++i) {
    Step(*tree, 0.05f);
    if (boss->isCharacterShoot()) ++shots;
    boss->isCharacterShoot(false);
  }
  EXPECT_FALSE(boss->hasIllusionistCircleMovement());
  EXPECT_FALSE(AnimatorOf(boss).GetBool("CircleFire"));
  EXPECT_EQ(boss->illusionist()->lastState, 2);
  EXPECT_NEAR(shots, 50, 2);  // one shot every fourth 0.05 s frame: the excess is dropped
}

// Below 75 % the boss hides behind three copies of a fifth of its maximum health around the room's spawn
// point; the last copy's death brings it back in stage 3, where it summons helpers; its death kills all.
TEST_F(IllusionistTest, StagesCopiesThenHelpersAndTheBossDeathEndsThemAll) {
  auto tree = BossTree();
  Player({0, 0, 8});
  const Vector3 spawn{-12, 0, -12};
  Room(spawn);
  GameEntity* boss = Caster(*tree, {10, 0, 10});
  boss->isAIActivated(true);
  Step(*tree);
  boss->ReplaceHealth(750, 1000);  // exactly 75 %: nothing
  Step(*tree);
  EXPECT_EQ(boss->currentStage()->stage, 1);
  boss->ReplaceHealth(600, 1000);
  Step(*tree);
  EXPECT_EQ(boss->currentStage()->stage, 2);
  EXPECT_FALSE(boss->hasIllusionistInspect());
  Step(*tree);  // the stage change is seen in the next pass
  ASSERT_TRUE(boss->hasIllusionistMultiple());
  boss->ReplaceAnimCatcher("UseSkill");
  Step(*tree);
  EXPECT_TRUE(boss->isDisable());
  Step(*tree);  // the copies make their first choice
  std::vector<GameEntity*> copies = Others(boss);
  ASSERT_EQ(copies.size(), 3u);
  for (GameEntity* c : copies) {
    EXPECT_FLOAT_EQ(c->health()->maxValue, 200);
    EXPECT_FLOAT_EQ(c->registerEnemy()->damageMultiplier, 0.3f);
    EXPECT_EQ(c->registerEnemy()->dropRate->money, 0);
    EXPECT_EQ(c->loadAsset()->asset, kCopyModel);
    EXPECT_LE((c->loadAsset()->position - spawn).magnitude(), 10.5f);
    ASSERT_TRUE(c->hasIllusionistPartial());
    EXPECT_EQ(c->illusionistPartial()->mainIllusion.get(), boss);
    EXPECT_TRUE(c->hasIllusionistInspect());  // an immediate inspect
  }
  copies[0]->AddDead(0);
  copies[1]->AddDead(0);
  Step(*tree);
  EXPECT_TRUE(boss->isDisable());
  copies[2]->AddDead(0);
  Step(*tree);
  EXPECT_FALSE(boss->isDisable());
  EXPECT_EQ(boss->currentStage()->stage, 3);
  EXPECT_FLOAT_EQ(boss->health()->value, 600);  // a copy's death costs the boss nothing

  // Cut short in its first inspect, the boss inspects at once; the helpers come with the next choice.
  Step(*tree);
  ASSERT_EQ(StateOf(boss), 0);
  ASSERT_EQ(NextState(*tree, boss), 3);
  boss->ReplaceAnimCatcher("UseSkill");
  Step(*tree);
  EXPECT_EQ(boss->illusionist()->lastState, 3);
  int helpers = 0;
  for (GameEntity* e : Others(boss))
    if (!e->hasDead()) {
      ++helpers;
      EXPECT_FALSE(e->hasIllusionistPartial());
    }
  EXPECT_EQ(helpers, 2);
  // With the boss and two helpers alive, no more helpers.
  Steps(*tree, 1.05f);
  EXPECT_NE(StateOf(boss), 3);

  boss->AddDead(0);
  Step(*tree);
  for (GameEntity* e : Others(boss)) EXPECT_TRUE(e->hasDead());
}

// A cast whose event never comes still brings the copies, so the fight cannot stall in stage 2.
TEST_F(IllusionistTest, AMissedCastEventStillSplitsTheBoss) {
  auto tree = BossTree();
  Player({0, 0, 8});
  GameEntity* boss = Caster(*tree);
  boss->isAIActivated(true);
  Step(*tree);
  boss->ReplaceHealth(100, 1000);
  Step(*tree);
  Step(*tree);
  ASSERT_TRUE(boss->hasIllusionistMultiple());
  Steps(*tree, 3.1f);
  EXPECT_FALSE(boss->hasIllusionistMultiple());
  EXPECT_TRUE(boss->isDisable());
  EXPECT_EQ(Others(boss).size(), 3u);
}

// With no mesh to stand on, no copy is placed: the boss does not hide and goes on to stage 3.
TEST_F(IllusionistTest, CopiesNeverGoOffTheMeshAndAFailedSplitDoesNotHideTheBoss) {
  auto tree = BossTree();
  Player({0, 0, 8});
  GameEntity* boss = Caster(*tree);
  boss->isAIActivated(true);
  Step(*tree);
  RemoveFloor();
  boss->ReplaceHealth(100, 1000);
  Step(*tree);
  Step(*tree);
  ASSERT_TRUE(boss->hasIllusionistMultiple());
  boss->ReplaceAnimCatcher("UseSkill");
  Step(*tree);
  EXPECT_TRUE(Others(boss).empty());
  EXPECT_FALSE(boss->isDisable());
  EXPECT_EQ(boss->currentStage()->stage, 3);
}

// A minute against a circling player that wounds the boss, kills copies and helpers as they come, with the
// cast events raised as the clip would: every stage is reached and no illusionist stands idle for long.
TEST_F(IllusionistTest, AMinuteOfFightingGoesThroughEveryStageWithoutStalling) {
  auto tree = BossTree();
  GameEntity* player = Player({0, 0, 8});
  Room({0, 0, 0});
  GameEntity* boss = Caster(*tree);
  boss->isAIActivated(true);
  const float dt = 1.0f / 30;
  float idle = 0;
  std::set<int> stages;
  for (float t = 0; t < 60; t += dt) {
    const Vector3 at{8 * std::sin(t * 0.3f), 0, 8 * std::cos(t * 0.3f)};
    player->view()->view->Position(at);
    player->ReplacePosition(at);
    if (std::abs(t - 12) < dt / 2) boss->ReplaceHealth(500, 1000);
    for (GameEntity* e : Others(boss))
      if (!e->hasDead() && static_cast<int>(t * 30) % 150 == 0) e->AddDead(0);  // one falls every 5 s
    for (GameEntity* e : game().GetGroup(quarnel::ecs::AllOf(GameMatcher::Illusionist())).GetEntities())
      if (!e->hasDead() &&
          (e->hasIllusionistMultiple() || e->hasIllusionistSpawnHelp() ||
           (e->isIllusionistShockWave() && !e->hasAIInspect())) &&
          static_cast<int>(t * 30) % 20 == 0)
        e->ReplaceAnimCatcher("UseSkill");
    Step(*tree, dt);
    stages.insert(boss->currentStage()->stage);
    const bool busy = boss->isDisable() || StateOf(boss) >= 0 || boss->hasIllusionistMultiple();
    idle = busy ? 0 : idle + dt;
    ASSERT_LT(idle, 1.2f) << "the boss stands idle at " << t;
  }
  EXPECT_EQ(stages, (std::set<int>{1, 2, 3}));
  EXPECT_FALSE(boss->isDisable());
}

}  // namespace
