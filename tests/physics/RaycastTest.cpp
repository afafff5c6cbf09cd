/*
 * Casts rays through small scenes and compares the reported collider, point, distance and normal
 * with values worked out by hand. The fixture lines a trigger and two walls up along +z, so each
 * of its tests varies the ray, mask or range against the same scene. The table test builds its own
 * scene with a turned box, a ball and a slab, and runs every ray through one loop.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/physics/CollisionObject.h"
#include "platform/physics/PhysicsWorld.h"

namespace quarnel::physics {
namespace {

class Raycast : public ::testing::Test {
 protected:
  Raycast() {
    nearWall.SetPose({0, 0, 5}, {});
    farWall.SetPose({0, 0, 10}, {});
    trigger.SetPose({0, 0, 2}, {});
  }
  // The world stands before the colliders because members are constructed in declaration order and
  // each collider is handed it; it is also destroyed after them.
  PhysicsWorld world;
  CollisionObject nearWall{world, Shape::Box({4, 4, 1}), 3};
  CollisionObject farWall{world, Shape::Box({4, 4, 1}), 4};
  // The trigger's front face, at z = 1.5, is nearer than either wall, so a ray that counted
  // triggers would stop here.
  CollisionObject trigger{world, Shape::Box({4, 4, 1}), 0, true};
};

TEST_F(Raycast, ClosestHitWithPointNormalAndDistance) {
  RaycastHit hit;
  // The direction has length 2, yet the expected distance is 4.5 world units (5 less half the
  // wall's thickness), not 2.25 multiples of the direction.
  ASSERT_TRUE(world.Raycast({0, 0, 0}, {0, 0, 2}, 100, kAllLayers, &hit));
  EXPECT_EQ(hit.collider, &nearWall);
  EXPECT_NEAR(hit.point.z, 4.5f, 1e-4f);
  EXPECT_NEAR(hit.distance, 4.5f, 1e-4f);
  EXPECT_NEAR(hit.normal.z, -1, 1e-4f);
}

TEST_F(Raycast, MaskAndMaximumDistanceLimitTheHit) {
  RaycastHit hit;
  ASSERT_TRUE(world.Raycast({0, 0, 0}, {0, 0, 1}, 100, ~LayerBit(3), &hit));
  EXPECT_EQ(hit.collider, &farWall);
  // The near face is at 4.5, so a range of 4.4 ends just short of it.
  EXPECT_FALSE(world.Raycast({0, 0, 0}, {0, 0, 1}, 4.4f, kAllLayers));
  EXPECT_TRUE(world.Raycast({0, 0, 0}, {0, 0, 1}, std::numeric_limits<float>::infinity(), LayerBit(4)));
}

TEST_F(Raycast, ColliderContainingTheOriginIsIgnored) {
  RaycastHit hit;
  ASSERT_TRUE(world.Raycast({0, 0, 5}, {0, 0, 1}, 100, kAllLayers, &hit));
  EXPECT_EQ(hit.collider, &farWall);
}

TEST_F(Raycast, DegenerateRaysHitNothing) {
  EXPECT_FALSE(world.Raycast({0, 0, 0}, {0, 0, 0}, 100, kAllLayers));
  EXPECT_FALSE(world.Raycast({0, 0, 0}, {0, 0, 1}, 0, kAllLayers));
  EXPECT_FALSE(world.Raycast({0, 0, 0}, {0, 0, 1}, -1, kAllLayers));
  EXPECT_FALSE(world.Raycast({0, 0, 0}, {0, std::numeric_limits<float>::quiet_NaN(), 1}, 10, kAllLayers));
}

TEST(RaycastShapes, TurnedAndOffsetBoxesAreHitOnTheirFacesAndTheClosestShapeWins) {
  PhysicsWorld world;
  // A 2 x 2 x 2 box centred 1 above its pose, turned 45 degrees about y, at (10, 0, 0).
  CollisionObject turned{world, Shape::Box({2, 2, 2}, {0, 1, 0}), 0};
  turned.SetPose({10, 0, 0}, Quaternion::Euler({0, 45, 0}));
  CollisionObject ball{world, Shape::Sphere(1), 1};
  ball.SetPose({0, 0, 10}, {});
  CollisionObject slab{world, Shape::Box({6, 0.5f, 6}), 2};
  slab.SetPose({0, -5, 10}, {});
  const float corner = 10 - std::sqrt(2.0f);  // the turned box's nearest edge along -x
  const float face = 1 / std::sqrt(2.0f);
  struct Row {
    const char* ray;
    Vector3 from, dir;
    bool hits;
    float distance;
    Vector3 normal;  // checked when not zero
  };
  // For the turned face, the ray runs 0.5 off the box's centre, where the surface lies sqrt(2) -
  // 0.5 = 0.914 before it, so the distance is 5 - 0.914 = 4.086. The slab's top is at -5 + 0.25 =
  // -4.75, which is 9.75 below the start at y = 5.
  const Row rows[] = {
      {"along x onto the turned box's edge", {0, 1, 0}, {1, 0, 0}, true, corner, {}},
      {"onto one turned face", {10.5f, 1, -5}, {0, 0, 1}, true, 5.5f - std::sqrt(2.0f), {face, 0, -face}},
      {"above the raised box", {0, 2.2f, 0}, {1, 0, 0}, false, 0, {}},
      {"through its centre offset, from above", {10, 10, 0}, {0, -1, 0}, true, 8, {0, 1, 0}},
      {"parallel beside a face", {0, 0, 8.5f}, {1, 0, 0}, false, 0, {}},
      {"the ball before the slab below it", {0, 5, 10}, {0, -1, 0}, true, 4, {0, 1, 0}},
      {"the slab past the ball", {2.5f, 5, 10}, {0, -1, 0}, true, 9.75f, {0, 1, 0}},
      {"starting inside the slab", {0, -5, 10}, {0, -1, 0}, false, 0, {}},
  };
  for (const Row& row : rows) {
    RaycastHit hit;
    ASSERT_EQ(world.Raycast(row.from, row.dir, 100, kAllLayers, &hit), row.hits) << row.ray;
    if (!row.hits) continue;
    EXPECT_NEAR(hit.distance, row.distance, 1e-3f) << row.ray;
    EXPECT_NEAR((hit.point - (row.from + row.dir.normalized() * row.distance)).magnitude(), 0, 1e-3f)
        << row.ray;
    // A zero normal marks rows with nothing to compare, such as the edge hit, where two faces meet
    // and either normal would be right.
    if (row.normal != Vector3{}) {
      EXPECT_NEAR((hit.normal - row.normal).magnitude(), 0, 1e-3f) << row.ray;
    }
  }
}

}  // namespace
}  // namespace quarnel::physics
