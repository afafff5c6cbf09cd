/*
 * Tests how common enemies surround, approach and shoot the player. Two tests call the bearing and
 * priority calculations directly; the others run the AI tree on one enemy, put it into the
 * aggressive state by hand and look at the components left after a pass. Those tests settle the
 * tree first, so the forced state is the last change before the pass under test.
 */
#include <cmath>
#include <vector>

#include "ai/core/AiStates.h"
#include "ai/types/CommonSystems.h"
#include "data/generated/Game/Game.h"
#include "data/generated/components/GameAiComponents.h"
#include "platform/navigation/NavMeshAgent.h"
#include "tests/ai/AiFixture.h"

using quarnel::Vector3;

namespace {

using CommonTest = AiFixture;

Vector3 Turned(Vector3 v, float degrees) {
  return quarnel::Quaternion::Euler(0, degrees, 0) * v;
}

// The bearing runs from the player to the enemy and is tested against the neighbours one at a
// time, each seeing the turns made so far. With near first, the bearing goes to 30 degrees, and
// the neighbour at 40 is then only 10 degrees off and turns it to 60. With that neighbour first,
// 40 degrees is too far off, so just near counts and the result stays 30.
TEST_F(CommonTest, BearingsSpreadByThirtyDegreesPerNearerNeighbour) {
  const Vector3 p{0, 0, 0};
  GameEntity* e = Enemy("AiCommonType", {0, 0, 10}, 6);
  GameEntity* near = Enemy("AiCommonType", {0, 0, 5}, 6);
  GameEntity* nearTurned = Enemy("AiCommonType", Turned({0, 0, 7}, 40), 6);  // dot 0.77 with the bearing
  GameEntity* far = Enemy("AiCommonType", {0, 0, 15}, 6);
  GameEntity* aside = Enemy("AiCommonType", {6, 0, 0}, 6);
  const struct {
    const char* name;
    std::vector<GameEntity*> neighbours;
    float degrees;
  } cases[] = {
      {"alone", {e}, 0},
      {"one nearer on the bearing", {e, near}, 30},
      {"then one nearer on the turned bearing", {near, nearTurned}, 60},
      {"in array order: the turned one is tested first", {nearTurned, near}, 30},
      {"farther or aside never count", {far, aside}, 0},
  };
  for (const auto& c : cases) {
    float dist = 0;
    const Vector3 w = AICommonAggroSystem::AddMoveDirection(e, p, c.neighbours, dist);
    const Vector3 want = Turned({0, 0, 1}, c.degrees);
    EXPECT_NEAR(w.x, want.x, 1e-4f) << c.name;
    EXPECT_NEAR(w.z, want.z, 1e-4f) << c.name;
    // The distance handed back is the enemy's own, 10 in every case, whatever the neighbours do.
    EXPECT_FLOAT_EQ(dist, 10) << c.name;
  }
}

// The values fit 100 minus five times the distance cut to a whole number, held within 0 to 99. At
// 1.99 that is 100 - 9 = 91; at 0 the 100 is lowered to 99, and at 35 the negative result is
// raised to 0.
TEST(CommonPriorityTest, AvoidancePriorityIsClampedToTheAgentsRange) {
  const struct {
    float distance;
    int priority;
  } cases[] = {{0, 99}, {0.1f, 99}, {1, 95}, {1.99f, 91}, {19.9f, 1}, {20, 0}, {35, 0}};
  for (const auto& c : cases)
    EXPECT_EQ(AICommonAggroSystem::AvoidancePriority(c.distance), c.priority) << c.distance;
}

// An aggressive common enemy that sees the player attacks only inside its range and on its bearing.
TEST_F(CommonTest, AttacksInRangeOnItsBearingOtherwiseApproaches) {
  // The range is exclusive: at exactly 20 the enemy still approaches.
  const struct {
    const char* name;
    Vector3 at;
    bool attacks;
  } cases[] = {
      {"in range on its bearing", {0, 0, 15}, true},
      {"exactly at the fight distance", {0, 0, 20}, false},
      {"beyond it", {0, 0, 25}, false},
  };
  for (const auto& c : cases) {
    contexts().Reset();
    auto tree = AiTree();
    Player({0, 0, 0});
    GameEntity* e = Enemy("AiCommonType", c.at, 20);
    Settle(*tree);
    e->RemoveAIInspect();  // the wander order of its first Scout: the approach order is checked
    AiStates::ReplaceState(e, EnemyState::Aggresive, -1);
    Pass(*tree);
    EXPECT_EQ(e->isAIAttack(), c.attacks) << c.name;
    if (c.attacks) {
      ASSERT_TRUE(e->hasAIShootAttack()) << c.name;  // the run starts in the same pass
      EXPECT_TRUE(e->isPrepareShoot()) << c.name;
      EXPECT_FALSE(e->hasAIInspect()) << c.name;
    } else {
      ASSERT_TRUE(e->hasAIInspect()) << c.name;
      const Vector3 target = e->aIInspect()->position;
      // The player stands at the origin, so the length of the target is its distance from the
      // player. It lies at 18, inside the range of 20, so that arriving lets the enemy attack.
      EXPECT_NEAR(std::hypot(target.x, target.z), 0.9f * 20, 0.1f) << c.name;
    }
  }
}

TEST_F(CommonTest, ShootingRunLastsTwoSecondsOrUntilAWallThenScoutsThree) {
  for (const bool wall : {false, true}) {  // the wall case last: walls stay in the world
    contexts().Reset();
    auto tree = AiTree();
    Player({0, 0, 0});
    GameEntity* e = Enemy("AiCommonType", {0, 0, 5}, 6);
    Settle(*tree);
    AiStates::ReplaceState(e, EnemyState::Aggresive, -1);
    Pass(*tree);
    ASSERT_TRUE(e->hasAIShootAttack());
    // A low wall: it blocks the muzzle's line (1 unit up) and not the eye's (at the feet).
    if (wall) Wall({0, 1.2f, 2.5f}, {4, 0.8f, 0.5f});
    int passes = 0;
    // The cap of 600 passes, 10 seconds, turns a run that never ends into a failed check instead
    // of a hang.
    while (e->hasAIShootAttack() && passes < 600) {
      Pass(*tree);
      ++passes;
    }
    if (wall)
      EXPECT_EQ(passes, 1);
    else
      EXPECT_NEAR(passes / 60.0f, 2, 0.05f);
    EXPECT_FALSE(e->isAIAttack());
    EXPECT_TRUE(e->isAiScoutingState());
    EXPECT_FLOAT_EQ(e->aiStateTimer()->timer, 3);
    EXPECT_FALSE(e->isAIEndedAttack());  // cleared in the pass's cleanup
  }
}

TEST_F(CommonTest, LosingSightReturnsToScoutAtOnce) {
  auto tree = AiTree();
  Player({0, 0, 0});
  GameEntity* e = Enemy("AiCommonType", {0, 0, 9}, 6);
  Settle(*tree);
  AiStates::ReplaceState(e, EnemyState::Aggresive, -1);
  // Unlike the low wall above, this one also covers the line at the feet, so sight itself is lost.
  Wall({0, 0.5f, 4}, {4, 2, 0.5f});
  Pass(*tree);
  EXPECT_TRUE(e->isAiScoutingState());
  // A timer already run out, unlike the 3 seconds of scouting that follow a finished attack.
  EXPECT_LE(e->aiStateTimer()->timer, 0);
}

}  // namespace
