// An obstacle made on its surfaces switches on, moves and switches off without allocating: enemies switch
// theirs every time they stop or start walking.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "ArenaFixture.h"
#include "platform/engine/Objects.h"
#include "platform/engine/SceneObject.h"
#include "platform/navigation/NavMeshObstacle.h"
#include "platform/navigation/NavObstacle.h"
#include "platform/navigation/Navigation.h"
#include "tests/support/AllocationCount.h"
#include "tests/support/EngineHarness.h"

namespace quarnel::navigation {
namespace {

struct Carving {
  const char* name;
  ObstacleShape shape;
  Vector3 size;
  float yaw;
};

class ObstacleReuse : public Arena, public ::testing::WithParamInterface<Carving> {};

TEST_P(ObstacleReuse, SwitchesOnMovesAndOffWithoutAllocating) {
  const Carving& c = GetParam();
  NavObstacle obstacle(nav, c.shape, c.size);
  std::uint64_t allocations = 0;
  for (int i = 0; i < 6; ++i) {
    const Vector3 at{-15.0f + 3.0f * static_cast<float>(i), 1, -15};
    const std::uint64_t before = testing::AllocationCount();
    obstacle.SetPose(at, c.yaw);
    obstacle.SetEnabled(true);
    nav.Update(0);
    allocations += testing::AllocationCount() - before;
    // Carved: the surface point nearest its center lies outside it.
    const MeshPoint carved = nav.Nearest({at.x, 0, at.z}, 10);
    ASSERT_TRUE(carved);
    EXPECT_GT(Flat(carved.point, at), 0.4f) << i;
    const std::uint64_t beforeOff = testing::AllocationCount();
    obstacle.SetEnabled(false);
    nav.Update(0);
    allocations += testing::AllocationCount() - beforeOff;
  }
  EXPECT_EQ(allocations, 0u);
}

INSTANTIATE_TEST_SUITE_P(Shapes, ObstacleReuse,
                         ::testing::Values(Carving{"Cylinder", ObstacleShape::Cylinder, {1, 2, 1}, 0},
                                           Carving{"Box", ObstacleShape::Box, {2, 2, 2}, 0},
                                           Carving{"BoxAcross", ObstacleShape::Box, {3, 2, 1}, 90},
                                           Carving{"TurnedBox", ObstacleShape::Box, {4, 2, 2}, 75},
                                           Carving{"LongTurnedBox", ObstacleShape::Box, {14, 2, 2}, 30}),
                         [](const auto& info) { return std::string(info.param.name); });

// A pooled enemy's obstacle is made when the enemy is, and switching it on for the first time takes no
// memory.
TEST(PooledObstacle, FirstSwitchOnAllocatesNothing) {
  testing::EngineHarness h;
  RegisterNavigationTypes();
  Navigation::current().world().Bake(WalledArena());
  const auto enemy = [](const char* name, Vector3 at) -> NavMeshObstacle& {
    // As a template makes it: fields first, then the object comes alive with its obstacle off.
    SceneObject& o = Objects::Create(name);
    o.SetActive(false);
    o.transform().SetPosition(at);
    auto& obstacle = o.AddComponent<NavMeshObstacle>();
    obstacle.shape = NavMeshObstacleShape::Capsule;
    obstacle.SetEnabled(false);
    o.SetActive(true);
    return obstacle;
  };
  // The engine's callback lists take their room with the first obstacle switched on.
  NavMeshObstacle& first = enemy("First", {-15, 1, -15});
  first.SetEnabled(true);
  h.Step();
  NavMeshObstacle& second = enemy("Second", {15, 1, 15});
  const std::uint64_t before = testing::AllocationCount();
  second.SetEnabled(true);
  Navigation::current().world().Update(0);
  EXPECT_EQ(testing::AllocationCount() - before, 0u);
  const MeshPoint carved = Navigation::current().world().Nearest({15, 0, 15}, 10);
  ASSERT_TRUE(carved);
  EXPECT_GT(Flat(carved.point, {15, 0, 15}), 0.2f);
}

}  // namespace
}  // namespace quarnel::navigation
