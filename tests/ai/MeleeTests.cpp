/*
 * Drives close-combat enemies through the AI tree a pass at a time and reads the outcome off their
 * flags, timers and positions. A tree test places the player and the enemy, settles the tree,
 * forces the Aggresive state and only then runs the pass it checks, since settling gives the enemy
 * its first Scout and a wander order. The timer checks take a pass as 1/60 s. The fan test needs
 * no tree: it calls the direction function directly.
 */
#include <cmath>
#include <vector>

#include "ai/core/AiStates.h"
#include "ai/types/MeleeSystems.h"
#include "data/generated/Game/Game.h"
#include "data/generated/components/GameAiComponents.h"
#include "data/generated/components/GameCharacterComponents.h"
#include "data/generated/components/GameSceneComponents.h"
#include "runtime/core/IView.h"
#include "tests/ai/AiFixture.h"

using quarnel::Vector3;

namespace {

using MeleeTest = AiFixture;

TEST_F(MeleeTest, FanVectorAveragesTheBearingWithNearerFellowsSideways) {
  GameEntity* player = Player({0, 0, 0});
  GameEntity* e = Enemy("AiMeleeType", {0, 0, 10}, 2);
  GameEntity* nearLeft = Enemy("AiMeleeType", {-1, 0, 5}, 2);
  GameEntity* farther = Enemy("AiMeleeType", {0, 0, 14}, 2);
  // At 5 from the player this one is nearer than e at 10, so only its place behind the player can
  // keep it out of the average.
  GameEntity* otherSide = Enemy("AiMeleeType", {0, 0, -5}, 2);
  const struct {
    const char* name;
    std::vector<GameEntity*> enemies;
    Vector3 fan;
  } cases[] = {
      {"alone (itself in the list)", {e}, {0, 0, 1}},
      {"farther or on the other side", {farther, otherSide}, {0, 0, 1}},
      // a = (N - E) normalised = (-1, 0, -5)/|..|; sideways (-a.z, 0, a.x) = (5, 0, -1)/|..|; averaged with
      // (0,0,1).
      {"one nearer on the same side",
       {e, nearLeft},
       (Vector3{0, 0, 1} + Vector3{5, 0, -1} / std::sqrt(26.0f)) / 2},
  };
  for (const auto& c : cases) {
    // In numbers the last case gives (0.98, 0, -0.20) sideways, averaged with (0, 0, 1) to about
    // (0.49, 0, 0.40). The mean is not normalised again, so its length is about 0.63 and callers
    // cannot count on a unit vector.
    const Vector3 f = AIMeleeSystem::AddMoveDirection(e, player, c.enemies);
    EXPECT_NEAR(f.x, c.fan.x, 1e-4f) << c.name;
    EXPECT_NEAR(f.y, c.fan.y, 1e-4f) << c.name;
    EXPECT_NEAR(f.z, c.fan.z, 1e-4f) << c.name;
  }
}

TEST_F(MeleeTest, SwingsOnlyStrictlyInReachInSightAndReady) {
  const struct {
    const char* name;
    float distance;
    float cooldown;
    bool swings;
    bool scouts;  // back to Scout for 0.5 s
  } cases[] = {
      {"in reach and ready", 7, 0, true, false},
      {"exactly at reach", 10, 0, false, false},
      {"out of reach", 15, 0, false, false},
      {"in reach, recharging", 7, 0.3f, false, true},
  };
  for (const auto& c : cases) {
    // The contexts are shared, so without the reset the earlier case's player and enemy would take
    // part in this one.
    contexts().Reset();
    auto tree = AiTree();
    Player({0, 0, 0});
    GameEntity* e = Enemy("AiMeleeType", {0, 0, c.distance}, 10);
    WeaponOf(e)->ReplaceWeaponCooldown(c.cooldown);
    Settle(*tree);
    e->RemoveAIInspect();  // the wander order of its first Scout: the approach order is checked
    AiStates::ReplaceState(e, EnemyState::Aggresive, -1);
    Pass(*tree);
    EXPECT_EQ(e->isAIAttack(), c.swings) << c.name;
    EXPECT_EQ(e->isMeleeCheck(), c.swings) << c.name;  // the swing request comes in the same pass
    EXPECT_EQ(e->isAiScoutingState(), c.scouts) << c.name;
    if (c.scouts) {
      // The 0.5 s is set and already shortened by one step of 1/60 s within the same pass.
      EXPECT_NEAR(e->aiStateTimer()->timer, 0.5f - 1.0f / 60.0f, 1e-4f) << c.name;
    }
    if (c.swings) {
      // Directions on the ground are two-dimensional with world z as the second part: from z = 7
      // to the origin is (0, -1).
      EXPECT_EQ(e->watchDirection()->dir, (quarnel::Vector2{0, -1})) << c.name;
    }
    if (!c.swings && !c.scouts) {
      ASSERT_TRUE(e->hasAIInspect()) << c.name;
      // The approach stops at nine tenths of the reach, inside the strict limit: with reach 10 the
      // order is for z = 9, whether the enemy starts at 10 or at 15.
      EXPECT_NEAR(e->aIInspect()->position.z, 0.9f * 10, 0.1f) << c.name;
    }
  }
}

TEST_F(MeleeTest, AfterTheSwingScoutsForOneOverSpeedAttack) {
  auto tree = AiTree();
  Player({0, 0, 0});
  GameEntity* e = Enemy("AiMeleeType", {0, 0, 1}, 2);
  // The attack speed is the 2 here, so the pause checked at the end is 1 / 2 = 0.5 s, less one
  // pass.
  WeaponOf(e)->AddMeleeWeapon(10, 2, 0, 1);
  Settle(*tree);
  AiStates::ReplaceState(e, EnemyState::Aggresive, -1);
  Pass(*tree);
  ASSERT_TRUE(e->isAIAttack());
  e->isMeleeAnimAttack(true);  // the melee pipeline's swing
  Pass(*tree);
  e->isMeleeAnimAttack(false);  // "MeleeEnd"
  Pass(*tree);
  EXPECT_FALSE(e->isAIAttack());
  EXPECT_TRUE(e->isAiScoutingState());
  EXPECT_NEAR(e->aiStateTimer()->timer, 0.5f - 1.0f / 60.0f, 1e-4f);
}

TEST_F(MeleeTest, TeleportsEveryFiveSecondsWhileAggresive) {
  auto tree = AiTree();
  Player({0, 0, 0});
  GameEntity* e = Enemy("AiMeleeTypeTeleport", {15, 0, 15}, 1);
  Settle(*tree);
  AiStates::ReplaceState(e, EnemyState::Aggresive, 1000);
  // Starting below zero shows that the timer is set to 5 when it runs out: adding 5 to what was
  // left would give less than 5.
  e->mutableAITeleport()->currentTime = -0.5f;
  Pass(*tree);
  const Vector3 at = e->view()->view->Position();
  EXPECT_LE(std::hypot(at.x, at.z), 3.2f);
  EXPECT_GE(std::hypot(at.x, at.z), 1.8f);
  EXPECT_FLOAT_EQ(e->aITeleport()->currentTime, 5);
  EXPECT_EQ(CountAssets("Test/Smokok"), 2);
  // Put back about 21 from the player, so that the second jump shows; 4.9 s is just short of the
  // interval and the next 0.2 s carries it past 5.
  e->view()->view->Position({15, 0, 15});
  Run(*tree, 4.9f);
  EXPECT_EQ(e->view()->view->Position(), (Vector3{15, 0, 15}));
  Run(*tree, 0.2f);
  EXPECT_LE(std::hypot(e->view()->view->Position().x, e->view()->view->Position().z), 3.2f);
}

TEST_F(MeleeTest, ATeleportWithoutAPointWaitsTheFullInterval) {
  auto tree = AiTree();
  Player({0, 0, 0});
  GameEntity* e = Enemy("AiMeleeTypeTeleport", {5, 0, 5}, 1);
  Settle(*tree);
  // The floor goes only after settling, so the enemy joins the tree normally and just the search
  // for a landing point fails. The timer still restarts at 5, so the search is not repeated each
  // pass.
  RemoveFloor();
  AiStates::ReplaceState(e, EnemyState::Aggresive, 1000);
  e->mutableAITeleport()->currentTime = 0;
  Pass(*tree);
  EXPECT_EQ(e->view()->view->Position(), (Vector3{5, 0, 5}));
  EXPECT_FLOAT_EQ(e->aITeleport()->currentTime, 5);
  EXPECT_EQ(CountAssets("Test/Smokok"), 0);
}

}  // namespace
