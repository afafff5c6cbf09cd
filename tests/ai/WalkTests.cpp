/*
 * Drives enemies through whole AI passes and checks how a walking order, held in the AIInspect
 * component, becomes movement. The tests write an order, run passes, then read back the order, the
 * navigation agent, the obstacle and the movement direction. Setting checkTime by hand decides
 * whether the next pass re-plans, which lets a test reach arrival or steering without simulating
 * the whole walk. The last test runs the navigation feature alone, so the orders it writes are not
 * touched by the rest of the tree.
 */
#include <algorithm>
#include <cmath>
#include <map>

#include "ai/core/AiStates.h"
#include "ai/navigation/NavigationFeature.h"
#include "data/generated/Game/Game.h"
#include "data/generated/components/GameAiComponents.h"
#include "data/generated/components/GameCharacterComponents.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavMeshObstacle.h"
#include "tests/ai/AiFixture.h"

using quarnel::Vector3;

namespace {

class WalkTest : public AiFixture {
 protected:
  // A scouting enemy, its timer far from running out.
  GameEntity* Scout(quarnel::ecs::Systems& tree, Vector3 at) {
    GameEntity* e = Enemy("AiMeleeType", at, 1, false);
    // Passes run on both sides of the activation, so the scout state is set on an entity that the
    // tree has already processed before and after it was activated.
    Pass(tree);
    e->isAIActivated(true);
    Pass(tree);
    AiStates::ReplaceState(e, EnemyState::Scout, 1000);
    return e;
  }
  // An enemy of no type: nothing but the shared walking acts on its orders.
  GameEntity* Walker(quarnel::ecs::Systems& tree, Vector3 at, Vector3 target) {
    GameEntity* e = Enemy("", at, 1);
    Pass(tree);
    // The order is written after the pass, so it is still untouched when the caller gets the
    // entity back; the caller's next pass is the first to act on it.
    e->ReplaceAIInspect(target, 200, 0, Vector3::zero());
    return e;
  }
};

TEST_F(WalkTest, WanderOrderWalksAsAnAgentAndArrivesAsAnObstacle) {
  auto tree = AiTree();
  Player({25, 0, 25});
  GameEntity* e = Scout(*tree, {0, 0, 0});
  ASSERT_TRUE(e->hasAIInspect());
  const float away =
      quarnel::Vector2::Distance({e->aIInspect()->position.x, e->aIInspect()->position.z}, {0, 0});
  // The wander point is drawn, not fixed, so only its distance from the start at the origin is
  // bounded.
  EXPECT_GE(away, 4.9f);
  EXPECT_LE(away, 10.1f);
  // Agent and obstacle take turns: the agent is on and the obstacle off while walking, and the
  // arrival test below expects the reverse.
  EXPECT_TRUE(AgentOf(e).enabled());
  EXPECT_FALSE(e->navMeshObstacle()->navObs->enabled());
  EXPECT_TRUE(AgentOf(e).hasPath());
  // The body walks along its facing while the facing turns toward the path.
  ASSERT_TRUE(e->hasMovementCharacter());
  // Only the length is checked, because the facing is still turning and its direction depends on
  // the drawn point.
  EXPECT_NEAR(e->movementCharacter()->dir.magnitude(), 1, 1e-3f);

  // An order on the spot: the re-plan's corners meet, so it arrives; the scout asks for the next point.
  e->mutableAIInspect()->position = AgentOf(e).nextPosition();
  // A check time of zero makes the next pass re-plan at once instead of waiting for the countdown.
  e->mutableAIInspect()->checkTime = 0;
  Pass(*tree);
  EXPECT_FALSE(e->hasAIInspect());
  Pass(*tree);
  EXPECT_TRUE(e->hasAIInspect());
}

TEST_F(WalkTest, ArrivalEndsTheOrderAndClearsThePath) {
  auto tree = AiTree();
  Player({25, 0, 25});
  GameEntity* e = Walker(*tree, {0, 0, 0}, {6, 0, 0});
  Pass(*tree);
  ASSERT_TRUE(e->hasAIInspect());
  ASSERT_TRUE(AgentOf(e).hasPath());
  // Within 0.5 of the remaining path: arrived without a re-plan.
  e->mutableAIInspect()->position = AgentOf(e).nextPosition() + Vector3{0.4f, 0, 0};
  e->mutableAIInspect()->checkTime = 0;
  Pass(*tree);  // re-plans: the squared corner distance 0.16 is below 0.5
  EXPECT_FALSE(e->hasAIInspect());
  EXPECT_FALSE(AgentOf(e).hasPath());
  // The direction is cleared in the same pass that removes the order, whereas the agent and
  // obstacle swap one pass later.
  EXPECT_EQ(e->movementCharacter()->dir, (quarnel::Vector2{0, 0}));
  Pass(*tree);  // the obstacle toggle sees the removal in the next pass
  EXPECT_FALSE(AgentOf(e).enabled());
  EXPECT_TRUE(e->navMeshObstacle()->navObs->enabled());
}

TEST_F(WalkTest, ASteeringOffsetAbove0Point6WinsOverThePath) {
  for (const float offsetSqr : {0.59f, 0.61f}) {
    // Both offsets run in one test body, so the contexts are emptied to keep the first walker and
    // player out of the second run.
    contexts().Reset();
    auto tree = AiTree();
    Player({25, 0, 25});
    GameEntity* e = Walker(*tree, {0, 0, 0}, {8, 0, 0});
    Pass(*tree);  // re-plans along +x
    ASSERT_TRUE(e->hasAIInspect());
    // A long check time keeps the next pass from re-planning, so the only change it meets is the
    // offset set below.
    e->mutableAIInspect()->checkTime = 10;
    // The entity is put behind its agent along z while the path runs along x, so the steering's
    // main axis tells which one won. The distances are about 0.768 and 0.781, whose squares lie
    // just below and just above 0.6.
    e->ReplacePosition(AgentOf(e).nextPosition() - Vector3{0, 0, std::sqrt(offsetSqr)});
    Pass(*tree);
    const Vector3 s = e->navMeshAgent()->cachedPath;
    if (offsetSqr < 0.6f)
      EXPECT_GT(s.x, 0.99f) << offsetSqr;
    else
      EXPECT_GT(s.z, 0.99f) << offsetSqr;
  }
}

// Re-plans come every 0.48 to 0.72 s, drawn anew, so many walkers never re-plan on one frame together.
TEST_F(WalkTest, RePlansAreSpreadOverFrames) {
  auto tree = AiTree();
  Player({25, 0, 25});
  std::vector<GameEntity*> walkers;
  for (int i = 0; i < 20; ++i) {
    // The walkers stand 2 apart in a grid of five columns and four rows, from (-4, -4) to (4, 2).
    // Each call also runs a pass, so earlier walkers already act on their orders while later ones
    // are being created.
    walkers.push_back(Walker(*tree, {static_cast<float>(i % 5) * 2 - 4, 0, static_cast<float>(i / 5) * 2 - 4},
                             {-20, 0, 20}));
  }
  // The check time counts down between re-plans, so a value higher than the one remembered here
  // means that a new interval was drawn.
  std::map<GameEntity*, float> last;
  for (GameEntity* e : walkers) last[e] = e->aIInspect()->checkTime;
  std::map<GameEntity*, int> lastFrame;
  int maxTogether = 0;
  for (int frame = 0; frame < 180; ++frame) {
    Pass(*tree);
    int together = 0;
    for (GameEntity* e : walkers) {
      ASSERT_TRUE(e->hasAIInspect());
      const float check = e->aIInspect()->checkTime;
      if (check > last[e]) {
        EXPECT_GE(check, 0.48f - 1e-4f);
        EXPECT_LE(check, 0.72f + 1e-4f);
        // A walker's first observed re-plan has no earlier frame to measure from, so intervals are
        // checked from the second one on.
        if (lastFrame.contains(e)) {
          // Frames become seconds at 60 per second. Re-plans fall on whole frames, hence one frame
          // of slack at each end: 28 frames, or 0.467 s, still passes the lower bound of 0.463 s.
          const float interval = (frame - lastFrame[e]) / 60.0f;
          EXPECT_GE(interval, 0.48f - 1.0f / 60.0f);
          EXPECT_LE(interval, 0.72f + 1.0f / 60.0f);
        }
        lastFrame[e] = frame;
        ++together;
      }
      last[e] = check;
    }
    maxTogether = std::max(maxTogether, together);
  }
  // With 20 walkers, no frame may hold re-plans from half of them or more.
  EXPECT_LT(maxTogether, 10);
}

TEST_F(WalkTest, DestinationFollowsOrdersThatMovedMoreThan0Point1Squared) {
  NavigationFeature navigation(contexts());
  Player({25, 0, 25});
  GameEntity* e = Enemy("AiMeleeType", {0, 0, 0}, 1, false);
  e->ReplaceAIInspect({5, 0, 0}, 200, 0, Vector3::zero());
  Pass(navigation);
  const Vector3 first = AgentOf(e).destination();
  EXPECT_NEAR(first.x, 5, 0.05f);
  EXPECT_EQ(e->aIInspect()->position, first);  // mirrored back

  // The offset starts from the agent's real destination, not from the ordered (5, 0, 0), which it
  // only has to match within 0.05. The threshold distance is about 0.316, so such a difference
  // could push 0.31 over it.
  e->ReplaceAIInspect(first + Vector3{0, 0, 0.31f}, 200, 0, Vector3::zero());  // 0.0961
  Pass(navigation);
  EXPECT_EQ(AgentOf(e).destination(), first);
  EXPECT_EQ(e->aIInspect()->position, first);  // the agent's point overwrites the order

  e->ReplaceAIInspect(first + Vector3{0, 0, 0.34f}, 200, 0, Vector3::zero());  // 0.1156
  Pass(navigation);
  EXPECT_NEAR(AgentOf(e).destination().z, first.z + 0.34f, 0.05f);

  // Each enemy first gets a destination while active and is marked only afterwards. The second
  // order is far beyond the threshold, so an unchanged destination can only come from the mark.
  for (bool dead : {true, false}) {
    GameEntity* other = Enemy("AiMeleeType", {dead ? 3.0f : -3.0f, 0, 0}, 1, false);
    other->ReplaceAIInspect({0, 0, 5}, 200, 0, Vector3::zero());
    Pass(navigation);
    const Vector3 kept = AgentOf(other).destination();
    if (dead)
      other->AddDead(0);
    else
      other->isDisable(true);
    other->ReplaceAIInspect({-5, 0, -5}, 200, 0, Vector3::zero());
    Pass(navigation);
    EXPECT_EQ(AgentOf(other).destination(), kept) << (dead ? "dead" : "disabled");
  }
}

}  // namespace
