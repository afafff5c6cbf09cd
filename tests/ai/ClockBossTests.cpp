#include <cmath>
#include <set>

#include "ai/bosses/ClockBossSystems.h"
#include "data/generated/Game/Game.h"
#include "data/generated/components/GameAiComponents.h"
#include "data/generated/components/GameCharacterComponents.h"
#include "data/generated/components/GameSceneComponents.h"
#include "data/generated/components/GameWeaponComponents.h"
#include "platform/anim/Animator.h"
#include "platform/anim/StateMachine.h"
#include "platform/core/Random.h"
#include "runtime/core/IView.h"
#include "tests/ai/BossFixture.h"

using quarnel::Vector3;

namespace {

constexpr const char* kAnimator = "Enemies/Bosses/Animators/ClockBoss";

class ClockBossTest : public BossFixture {
 protected:
  // The boss spawned and its feature added (the feature sees what happens from then on). Its spawn point
  // lies away from it, so that no skill order is reached in the pass that gives it.
  GameEntity* Clock(quarnel::ecs::Systems& tree, Vector3 at = {0, 0, 0}) {
    GameEntity* boss = Boss("AiClockBoss", at, kAnimator);
    boss->ReplaceLoadAsset(boss->loadAsset()->asset, at + Vector3{12, 0, 0}, quarnel::Quaternion::identity(),
                           nullptr);
    WeaponOf(boss)->AddWeapon(16, "Projectiles/EnemyBullet", 1, 0, 16, 2.5f, 0, 1);
    Step(tree);
    return boss;
  }
  static bool Acting(GameEntity* boss) { return boss->hasAiClockShoot() || boss->hasAiClockSkill(); }
  std::vector<GameEntity*> RingBullets() {
    std::vector<GameEntity*> ring;
    for (GameEntity* e : game().GetGroup(quarnel::ecs::AllOf(GameMatcher::Bullet())).GetEntities())
      if (e->hasLoadAsset() && e->loadAsset()->asset == "Projectiles/ProjectileSmoke_Time") ring.push_back(e);
    return ring;
  }
};

// Activation and every action end are followed by exactly one second of game time; a pause holds it.
TEST_F(ClockBossTest, TheChoiceComesOneSecondOfGameTimeAfterActivationAndAfterEachAction) {
  auto tree = BossTree();
  Player({0, 0, 10});
  GameEntity* boss = Clock(*tree);
  boss->isAIActivated(true);
  Steps(*tree, 0.9f);
  for (int i = 0; i < 30; ++i) Step(*tree, 0);  // paused: no game time passes
  EXPECT_FALSE(Acting(boss));
  Steps(*tree, 0.15f);
  ASSERT_TRUE(Acting(boss));

  // Whatever it chose, ending the action starts the next second of waiting.
  if (boss->hasAiClockShoot()) boss->RemoveAiClockShoot();
  if (boss->hasAiClockSkill()) boss->RemoveAiClockSkill();
  if (boss->hasAIInspect()) boss->RemoveAIInspect();
  Steps(*tree, 0.9f);
  EXPECT_FALSE(Acting(boss));
  Steps(*tree, 0.15f);
  EXPECT_TRUE(Acting(boss));
}

TEST_F(ClockBossTest, BothActionsAreChosen) {
  auto tree = BossTree();
  Player({0, 0, 10});
  std::set<bool> shoots;
  for (std::uint32_t seed = 1; seed <= 12 && shoots.size() < 2; ++seed) {
    quarnel::Random::global().Seed(seed);
    GameEntity* boss = Clock(*tree);
    boss->isAIActivated(true);
    Steps(*tree, 1.05f);
    ASSERT_TRUE(Acting(boss)) << "seed " << seed;
    shoots.insert(boss->hasAiClockShoot());
    boss->isDestroyEntity(true);
    Step(*tree);
  }
  EXPECT_EQ(shoots.size(), 2u);
}

// The player next to the boss: the walking order is reached at once, the run starts the next pass, and the
// action ends 3 s after arrival whatever the run did.
TEST_F(ClockBossTest, ShootWalksToWhereThePlayerStoodThenFiresForThreeSeconds) {
  auto tree = BossTree();
  Player({0, 0, 0.3f});
  GameEntity* boss = Clock(*tree);
  boss->AddAiClockShoot(0);
  Step(*tree);  // ordered and arrived in one pass
  EXPECT_FALSE(boss->hasAIInspect());
  EXPECT_FALSE(boss->hasAIShootAttack());
  Step(*tree);
  ASSERT_TRUE(boss->hasAIShootAttack());
  EXPECT_FLOAT_EQ(boss->aIShootAttack()->needTime, 3);
  Steps(*tree, 2.9f);
  EXPECT_TRUE(boss->hasAiClockShoot());
  Steps(*tree, 0.15f);
  EXPECT_FALSE(boss->hasAiClockShoot());
  EXPECT_TRUE(boss->isAIActivated());
}

// The order keeps the point where the player stood; an order never reached ends when its time runs out.
TEST_F(ClockBossTest, AShootOrderIsNotFollowedAndGivesUpAfterItsTime) {
  auto tree = BossTree();
  GameEntity* player = Player({0, 0, 12});
  GameEntity* boss = Clock(*tree);
  boss->AddAiClockShoot(0);
  Step(*tree);
  ASSERT_TRUE(boss->hasAIInspect());
  // The walking system has taken its first pass: the point is put on the mesh, the countdown has begun.
  EXPECT_NEAR(boss->aIInspect()->position.x, 0, 1e-4f);
  EXPECT_NEAR(boss->aIInspect()->position.z, 12, 1e-4f);
  EXPECT_NEAR(boss->aIInspect()->time, 3, 0.02f);
  player->view()->view->Position({5, 0, 12});
  player->ReplacePosition({5, 0, 12});
  Steps(*tree, 1);
  ASSERT_TRUE(boss->hasAIInspect());
  EXPECT_NEAR(boss->aIInspect()->position.x, 0, 0.01f);
  Steps(*tree, 2.1f);  // the body never moves here: the 3 s order runs out
  EXPECT_FALSE(boss->hasAIInspect());
  EXPECT_TRUE(boss->hasAIShootAttack());
}

TEST_F(ClockBossTest, TheSkillPointLiesWithinThreeAcrossAndOneAlongOfTheSpawnPoint) {
  auto tree = BossTree();
  const Vector3 spawn{14, 0, -12};
  GameEntity* boss = Clock(*tree);
  boss->ReplaceLoadAsset("Enemies/Bosses/AiClockBoss", spawn, quarnel::Quaternion::identity(), nullptr);
  for (int i = 0; i < 40; ++i) {
    boss->ReplaceAiClockSkill(0);
    Step(*tree);
    ASSERT_TRUE(boss->hasAIInspect());
    const Vector3 d = boss->aIInspect()->position - spawn;
    EXPECT_LE(std::abs(d.x), 3.01f);
    EXPECT_LE(std::abs(d.z), 1.01f);
    boss->RemoveAIInspect();
    boss->RemoveAiClockSkill();
  }
}

// Arrival winds up ("Use Skill" plays the skill state); the event then releases the ring.
TEST_F(ClockBossTest, TheSkillEventReleasesARingOfFiveTurningSmokeBullets) {
  auto tree = BossTree();
  Player({0, 0, 10});
  GameEntity* boss = Clock(*tree, {2, 0, 3});
  boss->view()->view->Forward({1, 0, 0});
  boss->AddAiClockSkill(0);
  Step(*tree);
  boss->ReplaceAnimCatcher("UseSkill");  // still walking: nothing happens
  Step(*tree);
  EXPECT_TRUE(RingBullets().empty());
  ASSERT_TRUE(boss->hasAIInspect());
  boss->RemoveAIInspect();  // arrival
  Step(*tree);
  ASSERT_EQ(boss->aiClockSkill()->state, 1);
  AnimatorOf(boss).SetBool("Activated", true);
  for (int i = 0; i < 30; ++i) AnimatorOf(boss).Step(0.02f);
  EXPECT_TRUE(AnimatorOf(boss).machine()->IsInState("Skill"));

  boss->ReplaceAnimCatcher("UseSkill");
  Step(*tree);
  const std::vector<GameEntity*> ring = RingBullets();
  ASSERT_EQ(ring.size(), 5u);
  const Vector3 at = boss->view()->view->Position();
  for (std::size_t i = 0; i < ring.size(); ++i) {
    SCOPED_TRACE(i);
    GameEntity* b = ring[i];
    const Vector3 want = quarnel::RotateY({10, 0, 0}, 72.0f * static_cast<float>(i));
    EXPECT_LT((b->transformStraight()->speed - want).magnitude(), 1e-3f);
    EXPECT_LT((b->loadAsset()->position - (at + Vector3{0, 0.7f, 0})).magnitude(), 1e-4f);
    EXPECT_FLOAT_EQ(b->collider()->radius, 0.5f);
    EXPECT_FLOAT_EQ(b->damageDeal()->damage, 16);
    EXPECT_FLOAT_EQ(b->lifeTime()->time, 4);
    EXPECT_FLOAT_EQ(b->time()->value, 0);
    // After 0.75 s of age the bend is a quarter turn, the same way for every bullet.
    const Vector3 bent = b->customMovement()->movement(want, 0.75f);
    EXPECT_LT((bent - quarnel::RotateY(want, 90)).magnitude(), 1e-3f);
  }
  EXPECT_FALSE(boss->hasAiClockSkill());
  Step(*tree);
  EXPECT_TRUE(boss->isAIActivated());
}

// A wind-up whose event never comes is ended by the watchdog and the boss goes on.
TEST_F(ClockBossTest, AMissedSkillEventEndsTheActionAndTheBossGoesOn) {
  auto tree = BossTree();
  Player({0, 0, 10});
  GameEntity* boss = Clock(*tree);
  boss->AddAiClockSkill(0);
  Step(*tree);
  boss->RemoveAIInspect();
  Step(*tree);
  ASSERT_EQ(boss->aiClockSkill()->state, 1);
  Steps(*tree, 2.9f);
  EXPECT_TRUE(boss->hasAiClockSkill());
  Steps(*tree, 0.2f);
  EXPECT_FALSE(boss->hasAiClockSkill());
  Steps(*tree, 1.05f);
  EXPECT_TRUE(Acting(boss));
  EXPECT_TRUE(RingBullets().empty());
}

// A pending choice finds the boss by id and leaves a dead or destroyed boss alone.
TEST_F(ClockBossTest, APendingChoiceLeavesADeadOrGoneBossAlone) {
  auto tree = BossTree();
  GameEntity* dead = Clock(*tree);
  GameEntity* gone = Clock(*tree, {5, 0, 0});
  dead->isAIActivated(true);
  gone->isAIActivated(true);
  Step(*tree);
  dead->AddDead(0);
  gone->isDestroyEntity(true);
  Steps(*tree, 1.5f);
  EXPECT_FALSE(Acting(dead));
}

// A minute against a player who circles the boss: actions keep coming, none hangs.
TEST_F(ClockBossTest, AMinuteOfFightingNeverStalls) {
  auto tree = BossTree();
  GameEntity* player = Player({0, 0, 6});
  GameEntity* boss = Clock(*tree);
  boss->isAIActivated(true);
  int actions = 0;
  bool was = false;
  float idle = 0;
  for (float t = 0; t < 60; t += 1.0f / 30) {
    const Vector3 at{6 * std::sin(t * 0.5f), 0, 6 * std::cos(t * 0.5f)};
    player->view()->view->Position(at);
    player->ReplacePosition(at);
    if (boss->hasAnimCatcher() && boss->hasAiClockSkill() && boss->aiClockSkill()->state == 1 &&
        static_cast<int>(t * 30) % 7 == 0)
      boss->ReplaceAnimCatcher("UseSkill");
    Step(*tree, 1.0f / 30);
    const bool acting = Acting(boss);
    if (acting && !was) ++actions;
    idle = acting ? 0 : idle + 1.0f / 30;
    ASSERT_LT(idle, 1.2f) << "no action chosen at " << t;
    was = acting;
  }
  EXPECT_GE(actions, 8);
}

}  // namespace
