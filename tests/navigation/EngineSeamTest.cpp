/*
 * Checks how navigation is tied to scene objects: surfaces baked from colliders, obstacles that
 * follow their objects and agents that start where their objects stand. The fixture instantiates a
 * room template and bakes it, then tests change components or transforms. Obstacle changes are
 * followed by a frame before new paths are asked for, while enabling an agent or hiding the
 * surface is checked at once.
 */
#include <gtest/gtest.h>

#include "ArenaFixture.h"
#include "platform/engine/Objects.h"
#include "platform/engine/SceneObject.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavMeshObstacle.h"
#include "platform/navigation/NavMeshSurface.h"
#include "platform/navigation/Navigation.h"
#include "platform/physics/Physics.h"
#include "tests/support/EngineHarness.h"

namespace quarnel::navigation {
namespace {

// A room template: a 60 x 60 floor plane's collider, a tall wall along z = 0 leaving a gap at x > 20, and a
// trigger volume, under one surface.
constexpr const char* kRoom = R"({"kind": "template", "root": {"name": "Room",
    "components": [{"type": "NavMeshSurface"}],
    "children": [
      {"name": "Floor", "components": [{"type": "BoxCollider", "fields": {"size": {"x": 60, "y": 0.1, "z": 60}}}]},
      {"name": "Wall", "transform": {"position": {"x": -5, "y": 1, "z": 0}},
       "components": [{"type": "BoxCollider", "fields": {"size": {"x": 50, "y": 2, "z": 1}}}]},
      {"name": "Door", "transform": {"position": {"x": 0, "y": 0, "z": 20}},
       "components": [{"type": "BoxCollider", "fields": {"isTrigger": true, "size": {"x": 4, "y": 0.2, "z": 4}}}]}
    ]}})";

class NavigationSeam : public ::testing::Test {
 protected:
  // Both type registrations come before Instantiate because the template names its collider and
  // surface components by type. The bake is started explicitly, so every test begins with a
  // finished mesh.
  NavigationSeam() {
    physics::RegisterPhysicsTypes();
    RegisterNavigationTypes();
    h.WriteContent("Test/Room.json", kRoom);
    room = Objects::Instantiate("Test/Room");
    room->GetComponent<NavMeshSurface>()->BuildNavMesh();
  }
  NavigationWorld& nav() { return Navigation::current().world(); }

  testing::EngineHarness h;
  SceneObject* room = nullptr;
};

// The same route is asked for three times: two corners with the wall not blocking, over 85 long
// once the obstacle carves it, and two corners again after the obstacle is disabled.
TEST_F(NavigationSeam, SurfaceBakesTheFlatFloorsOnlyAndWallsAreCarvedByTheirObstacles) {
  ASSERT_NE(room->GetComponent<NavMeshSurface>()->navMesh(), nullptr);
  // No island on the wall top: the nearest point to a spot above it is on the floor beside it.
  Vector3 p;
  ASSERT_TRUE(nav().SamplePosition({-10, 2.2f, 0}, 10, &p));
  EXPECT_LT(p.y, 0.5f);
  // Without an obstacle the wall does not block: the surface only knows the floor.
  Path path;
  ASSERT_TRUE(nav().CalculatePath({-20, 0, -20}, {-20, 0, 20}, &path));
  EXPECT_EQ(path.corners.size(), 2u);

  SceneObject* wall = room->transform().Find("Wall") ? &room->transform().Find("Wall")->object() : nullptr;
  ASSERT_NE(wall, nullptr);
  auto& carve = wall->AddComponent<NavMeshObstacle>();
  // The same size as the wall's collider, so the hole covers the wall and leaves only the gap at x
  // > 20.
  carve.size = {50, 2, 1};
  h.Step();
  ASSERT_TRUE(nav().CalculatePath({-20, 0, -20}, {-20, 0, 20}, &path));
  EXPECT_GT(PathLength(path), 85);

  carve.SetEnabled(false);
  h.Step();
  ASSERT_TRUE(nav().CalculatePath({-20, 0, -20}, {-20, 0, 20}, &path));
  EXPECT_EQ(path.corners.size(), 2u);
}

// The pillar stands in the middle of the route along z = -15 and bends it, then moves to z = 15
// and leaves it straight. The room's wall has no obstacle here, so the pillar alone can cause a
// turn.
TEST_F(NavigationSeam, ObstacleFollowsItsObject) {
  SceneObject& pillar = Objects::Create("Pillar");
  pillar.transform().SetPosition({0, 1, -15});
  auto& obstacle = pillar.AddComponent<NavMeshObstacle>();
  obstacle.shape = NavMeshObstacleShape::Capsule;
  obstacle.radius = 1.5f;
  h.Step();
  Path path;
  ASSERT_TRUE(nav().CalculatePath({-10, 0, -15}, {10, 0, -15}, &path));
  EXPECT_GT(path.corners.size(), 2u);
  pillar.transform().SetPosition({0, 1, 15});
  h.Step();
  ASSERT_TRUE(nav().CalculatePath({-10, 0, -15}, {10, 0, -15}, &path));
  EXPECT_EQ(path.corners.size(), 2u);
}

TEST_F(NavigationSeam, AgentSimulatesEachFrameWithoutMovingItsObject) {
  SceneObject& enemy = Objects::Create("Enemy");
  enemy.transform().SetPosition({-20, 0, -20});
  auto& agent = enemy.AddComponent<NavMeshAgent>();
  agent.SetUpdatePosition(false);
  agent.SetUpdateRotation(false);
  // Turning position updates off must log nothing; turning them on is accepted but warns, and the
  // object still does not move below.
  EXPECT_FALSE(h.Logged(LogType::Warning, "never"));
  agent.SetUpdatePosition(true);
  EXPECT_TRUE(h.Logged(LogType::Warning, "never moves"));
  ASSERT_TRUE(agent.isOnNavMesh());
  ASSERT_TRUE(agent.SetDestination({10, 0, -20}));
  h.Step(30);
  EXPECT_EQ(enemy.transform().position(), (Vector3{-20, 0, -20}));
  // Nobody reports a body here, so the simulated position runs ahead while the object's transform
  // stays at the start.
  EXPECT_GT(agent.nextPosition().x, -19.5f);
  EXPECT_GT(agent.desiredVelocity().x, 1);

  // Re-enabled elsewhere, it starts over at its object.
  agent.SetEnabled(false);
  enemy.transform().SetPosition({5, 0, 15});
  agent.SetEnabled(true);
  EXPECT_LT(Flat(agent.nextPosition(), {5, 0, 15}), 0.1f);
  EXPECT_FALSE(agent.hasPath());
}

// The agent and the obstacle on one object take turns: while the agent is off, the obstacle cuts a
// hole under it, and the nearest surface point is more than 0.2 away.
TEST_F(NavigationSeam, AgentSwitchedOnWhereItsObstacleStoodStandsAtItsBody) {
  SceneObject& enemy = Objects::Create("Enemy");
  enemy.transform().SetPosition({-10, 0, -10});
  auto& agent = enemy.AddComponent<NavMeshAgent>();
  auto& obstacle = enemy.AddComponent<NavMeshObstacle>();
  obstacle.shape = NavMeshObstacleShape::Capsule;
  agent.SetEnabled(false);
  h.Step();  // standing: carved
  Vector3 p;
  ASSERT_TRUE(nav().SamplePosition({-10, 0, -10}, 5, &p));
  EXPECT_GT(Flat(p, {-10, 0, -10}), 0.2f);

  // The obstacle goes off first, and no frame passes before the agent comes on. The hole must
  // already be closed by then, or the agent would be placed at its rim instead of at its body.
  obstacle.SetEnabled(false);
  agent.SetEnabled(true);
  EXPECT_LT(Flat(agent.nextPosition(), {-10, 0, -10}), 0.1f);
}

// Hiding the room takes its mesh out of the world immediately, without a frame, and the agent
// notices through isOnNavMesh.
TEST_F(NavigationSeam, RemovedSurfaceTakesItsAgentsOff) {
  SceneObject& enemy = Objects::Create("Enemy");
  enemy.transform().SetPosition({-20, 0, -20});
  auto& agent = enemy.AddComponent<NavMeshAgent>();
  ASSERT_TRUE(agent.isOnNavMesh());
  room->SetActive(false);
  EXPECT_FALSE(agent.isOnNavMesh());
  EXPECT_TRUE(nav().meshes().empty());
}

// The room's floor exists in the same scene but is not picked up, because it is not under this
// surface's object. The failed bake is logged with the object's name and not thrown to the caller.
TEST_F(NavigationSeam, SurfaceWithoutFloorsLogsAndKeepsNothing) {
  SceneObject& empty = Objects::Create("Corridor");
  auto& surface = empty.AddComponent<NavMeshSurface>();
  surface.BuildNavMesh();
  EXPECT_EQ(surface.navMesh(), nullptr);
  EXPECT_TRUE(h.Logged(LogType::Error, "Corridor"));
}

}  // namespace
}  // namespace quarnel::navigation
