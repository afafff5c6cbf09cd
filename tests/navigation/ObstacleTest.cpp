/*
 * Obstacles cut into the navigation surface of the Arena fixture, and paths and nearest points
 * asked of it show what was cut. Each test poses an obstacle, switches it on and then calls
 * nav.Update(0); every query comes after an Update made since the last change. Later steps move,
 * turn, switch off or destroy the obstacle and check that the surface followed.
 */
#include <gtest/gtest.h>

#include "ArenaFixture.h"
#include "platform/navigation/NavObstacle.h"

namespace quarnel::navigation {
namespace {

TEST_F(Arena, BoxOverTheGapBlocksWhileEnabled) {
  NavObstacle block(nav, ObstacleShape::Box, {11, 2, 3});
  // Covers x 19.5 to 30.5 and z -1.5 to 1.5, across the way from z -20 to z 20.
  block.SetPose({25, 1, 0});
  block.SetEnabled(true);
  nav.Update(0);
  Path path;
  nav.CalculatePath({-20, 0, -20}, {-20, 0, 20}, &path);
  EXPECT_NE(path.status, PathStatus::Complete);

  block.SetEnabled(false);
  nav.Update(0);
  ASSERT_TRUE(nav.CalculatePath({-20, 0, -20}, {-20, 0, 20}, &path));
  EXPECT_EQ(path.status, PathStatus::Complete);
}

TEST_F(Arena, MovedObstacleUnblocksItsOldPlace) {
  NavObstacle block(nav, ObstacleShape::Box, {11, 2, 3});
  block.SetPose({25, 1, 0});
  block.SetEnabled(true);
  nav.Update(0);
  // Now covers x -30.5 to -19.5 and z -21.5 to -18.5. That takes in the start used by the other
  // gap tests, (-20, -20), so the path below starts at z -10 instead.
  block.SetPose({-25, 1, -20});
  nav.Update(0);
  Path path;
  ASSERT_TRUE(nav.CalculatePath({-20, 0, -10}, {-20, 0, 20}, &path));
  EXPECT_EQ(path.status, PathStatus::Complete);
}

TEST_F(Arena, TurnedBoxFollowsItsYaw) {
  // 11 long along its own z: turned by 90 degrees it lies along x and closes the gap.
  NavObstacle block(nav, ObstacleShape::Box, {3, 2, 11});
  block.SetPose({25, 1, 0}, 90);
  block.SetEnabled(true);
  nav.Update(0);
  Path path;
  nav.CalculatePath({-20, 0, -20}, {-20, 0, 20}, &path);
  EXPECT_NE(path.status, PathStatus::Complete);
  block.SetPose({25, 1, 0}, 0);
  nav.Update(0);
  nav.CalculatePath({-20, 0, -20}, {-20, 0, 20}, &path);
  EXPECT_EQ(path.status, PathStatus::Complete);
}

TEST_F(Arena, CylinderIsWalkedAround) {
  NavObstacle pillar(nav, ObstacleShape::Cylinder, {3, 2, 3});
  pillar.SetPose({0, 1, -15});
  pillar.SetEnabled(true);
  nav.Update(0);
  Path path;
  ASSERT_TRUE(nav.CalculatePath({-10, 0, -15}, {10, 0, -15}, &path));
  EXPECT_EQ(path.status, PathStatus::Complete);
  EXPECT_GT(path.corners.size(), 2u);
  // Taking the corner's own height makes the distance purely horizontal; 1.5 is half the pillar's
  // width of 3.
  for (Vector3 c : path.corners) EXPECT_GT(Vector3::Distance(c, {0, c.y, -15}), 1.5f);
  pillar.SetPose({0, 1, 15});
  nav.Update(0);
  ASSERT_TRUE(nav.CalculatePath({-10, 0, -15}, {10, 0, -15}, &path));
  EXPECT_EQ(path.corners.size(), 2u);
}

// A rebuilt tile gets new polygon references: the one under a point says whether its tile was rebuilt.
TEST_F(Arena, OnlyAnObstacleThatReallyChangedRebuildsItsTile) {
  // Two units from the center. The box turned by 75 degrees reaches cos 75 + sin 75, about 1.22,
  // along z, so the point stays uncut in each case.
  const Vector3 beside{0, 0, -13};  // in the pillar's tile, clear of it
  struct Case {
    const char* what;
    ObstacleShape shape;
    Vector3 center;
    float yaw;
    bool rebuilds;
  };
  const Case cases[] = {
      {"standing still", ObstacleShape::Cylinder, {0, 1, -15}, 0, false},
      {"a cylinder turning on the spot", ObstacleShape::Cylinder, {0, 1, -15}, 75, false},
      {"a box turning on the spot", ObstacleShape::Box, {0, 1, -15}, 75, true},
      {"settling by a hair", ObstacleShape::Cylinder, {0.005f, 0.999f, -15}, 0, false},
      {"moved", ObstacleShape::Cylinder, {0.5f, 1, -15}, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    NavObstacle pillar(nav, c.shape, {2, 2, 2});
    pillar.SetPose({0, 1, -15});
    pillar.SetEnabled(true);
    nav.Update(0);
    const MeshPoint carved = nav.Nearest(beside, 1);
    ASSERT_TRUE(carved);
    pillar.SetPose(c.center, c.yaw);
    nav.Update(0);
    EXPECT_EQ(nav.Nearest(beside, 1).polygon != carved.polygon, c.rebuilds);
  }
}

TEST_F(Arena, DestroyedObstacleLeavesTheSurfaceAsItWas) {
  {
    NavObstacle block(nav, ObstacleShape::Box, {11, 2, 3});
    block.SetPose({25, 1, 0});
    block.SetEnabled(true);
    nav.Update(0);
  }
  // The obstacle left scope while still enabled, so its destructor alone has to withdraw it; the
  // path is asked only after this further update.
  nav.Update(0);
  Path path;
  ASSERT_TRUE(nav.CalculatePath({-20, 0, -20}, {-20, 0, 20}, &path));
  EXPECT_EQ(path.status, PathStatus::Complete);
}

}  // namespace
}  // namespace quarnel::navigation
