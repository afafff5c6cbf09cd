/*
 * Checks an agent that plans and steers over the walled arena while the caller moves the body. The
 * usual loop is to update the world, add the desired velocity times the step to the body, then
 * report the body back through SetNextPosition. The fixture adds one agent, enabled in the
 * south-west, to the arena's baked world; the last test starts without any surface.
 */
#include <gtest/gtest.h>

#include "ArenaFixture.h"
#include "platform/navigation/NavAgent.h"

namespace quarnel::navigation {
namespace {

constexpr float kStep = 0.02f;

// The world lives in the base class, so it is built before the agent that refers to it and
// destroyed after it.
class Agents : public Arena {
 protected:
  Agents() { agent.SetEnabled(true, {-20, 0, -20}); }
  NavAgent agent{nav};
};

TEST_F(Agents, FollowsTheBodyTheGameMovesAlongItsDesiredVelocity) {
  ASSERT_TRUE(agent.SetDestination({-20, 0, 20}));
  // The straight distance is 40, but the route has to round the wall's end near x = 20: two legs
  // of about 44.7, some 89 in all.
  EXPECT_GT(agent.remainingDistance(), 85);
  EXPECT_LT(Flat(agent.destination(), {-20, 0, 20}), 0.3f);
  Vector3 body{-20, 0, -20};
  int steps = 0;
  // hasPath is tested first because the remaining distance is also 0 without a path, which would
  // end the loop at once. The limit of 3000 steps is 60 seconds; the route needs about 25 at 3.5
  // per second.
  for (; steps < 3000 && !(agent.hasPath() && agent.remainingDistance() < 0.5f); ++steps) {
    nav.Update(kStep);
    body += agent.desiredVelocity() * kStep;
    agent.SetNextPosition(body);
    ASSERT_LT(Flat(agent.nextPosition(), body), 0.5f) << "step " << steps;
  }
  EXPECT_LT(steps, 3000);
  EXPECT_LT(Flat(body, {-20, 0, 20}), 1.0f);
  // It had to pass through the gap: time at 3.5 per second says so too.
  EXPECT_GT(steps * kStep * agent.speed(), 85);
}

// The body is reported at its start every frame, so the agent's position stays there while its
// velocity keeps pointing along the path.
TEST_F(Agents, NeverMovesTheBodyItself) {
  ASSERT_TRUE(agent.SetDestination({10, 0, -20}));
  for (int i = 0; i < 50; ++i) {
    nav.Update(kStep);
    agent.SetNextPosition({-20, 0, -20});
  }
  EXPECT_LT(Flat(agent.nextPosition(), {-20, 0, -20}), 0.1f);
  EXPECT_GT(agent.desiredVelocity().x, 1);
  EXPECT_GT(agent.steeringTarget().x, -19);
}

// The short move ends at the mesh boundary in front of the wall. The target at z = 5 lies on the
// mesh but far from where a slide along the surface would stop, so the agent is placed there
// instead.
TEST_F(Agents, SurfaceMoveStopsAtTheWallButAJumpOverItTakesTheAgentAlong) {
  agent.Warp({-20, 0, -3});
  agent.SetNextPosition({-20, 0, -0.2f});  // body pushed against the wall
  EXPECT_LT(agent.nextPosition().z, -1);
  agent.SetNextPosition({-20, 0, 5});  // leapt over it
  EXPECT_NEAR(agent.nextPosition().z, 5, 0.1f);
}

TEST_F(Agents, JumpKeepsTheDestination) {
  ASSERT_TRUE(agent.SetDestination({-20, 0, 20}));
  agent.SetNextPosition({-20, 0, 5});
  ASSERT_TRUE(agent.hasPath());
  // From z = 5 to z = 20 is 15 in a straight line, so the path is measured from the landing point,
  // not along the old route round the wall.
  EXPECT_NEAR(agent.remainingDistance(), 15, 0.5f);
}

// A failed warp returns false and leaves the agent where the last successful one put it.
TEST_F(Agents, WarpPlacesWithoutPathAndFailsOffTheSurface) {
  ASSERT_TRUE(agent.SetDestination({-20, 0, 20}));
  ASSERT_TRUE(agent.Warp({10, 0, 10}));
  EXPECT_LT(Flat(agent.nextPosition(), {10, 0, 10}), 0.1f);
  EXPECT_FALSE(agent.hasPath());
  EXPECT_FLOAT_EQ(agent.remainingDistance(), 0);
  EXPECT_EQ(agent.destination(), agent.nextPosition());
  EXPECT_FALSE(agent.Warp({200, 0, 200}));
  EXPECT_LT(Flat(agent.nextPosition(), {10, 0, 10}), 0.1f);
}

TEST_F(Agents, ResetPathStopsIt) {
  ASSERT_TRUE(agent.SetDestination({10, 0, -20}));
  nav.Update(kStep);
  agent.ResetPath();
  nav.Update(kStep);
  EXPECT_FALSE(agent.hasPath());
  EXPECT_FLOAT_EQ(agent.remainingDistance(), 0);
  EXPECT_EQ(agent.desiredVelocity(), Vector3::zero());
}

// While disabled, requests return false and reported positions have no effect. Enabling starts
// afresh at the given position, without the earlier destination.
TEST_F(Agents, DisabledAgentIsHarmlessAndReEnablingPlacesItAtTheBody) {
  ASSERT_TRUE(agent.SetDestination({10, 0, -20}));
  agent.SetEnabled(false, {});
  EXPECT_FALSE(agent.isOnNavMesh());
  EXPECT_FALSE(agent.SetDestination({0, 0, -10}));
  EXPECT_FALSE(agent.Warp({0, 0, -10}));
  agent.SetNextPosition({0, 0, -10});
  EXPECT_FALSE(agent.hasPath());
  EXPECT_FLOAT_EQ(agent.remainingDistance(), 0);
  EXPECT_EQ(agent.desiredVelocity(), Vector3::zero());
  nav.Update(kStep);

  agent.SetEnabled(true, {5, 0, 15});
  EXPECT_TRUE(agent.isOnNavMesh());
  EXPECT_LT(Flat(agent.nextPosition(), {5, 0, 15}), 0.1f);
  EXPECT_FALSE(agent.hasPath());
}

TEST_F(Agents, AvoidancePriorityIsClamped) {
  for (auto [given, kept] : {std::pair{150, 99}, {-5, 0}, {42, 42}}) {
    agent.SetAvoidancePriority(given);
    EXPECT_EQ(agent.avoidancePriority(), kept);
  }
}

// The standing agent is right on the straight line. In 400 steps, 8 seconds, the walker can cover
// about 28 units, enough to get from x = -20 past x = 0 only if it does not get stuck.
TEST_F(Agents, OthersSteerAroundAnAgent) {
  NavAgent standing(nav);
  standing.SetEnabled(true, {-5, 0, -20});
  ASSERT_TRUE(agent.SetDestination({10, 0, -20}));
  Vector3 body{-20, 0, -20};
  float closest = 100;
  for (int i = 0; i < 400; ++i) {
    nav.Update(kStep);
    body += agent.desiredVelocity() * kStep;
    agent.SetNextPosition(body);
    standing.SetNextPosition({-5, 0, -20});
    closest = std::min(closest, Vector3::Distance(body, {-5, 0, -20}));
  }
  EXPECT_GT(closest, 0.6f);
  EXPECT_GT(body.x, 0);
}

// After its mesh is removed the agent is off the surface but still reports its last position.
TEST(AgentsWithoutSurface, StayOffTheMeshUntilOneIsBaked) {
  NavigationWorld nav;
  NavAgent agent(nav);
  agent.SetEnabled(true, {0, 0, -10});
  EXPECT_FALSE(agent.isOnNavMesh());
  EXPECT_EQ(agent.nextPosition(), Vector3::zero());
  NavMesh& mesh = nav.Bake(WalledArena());
  EXPECT_TRUE(agent.Warp({0, 0, -10}));
  nav.Remove(mesh);
  EXPECT_FALSE(agent.isOnNavMesh());
  EXPECT_LT(Flat(agent.nextPosition(), {0, 0, -10}), 0.1f);
}

}  // namespace
}  // namespace quarnel::navigation
