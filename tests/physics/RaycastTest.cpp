#include <gtest/gtest.h>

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
  PhysicsWorld world;
  CollisionObject nearWall{world, Shape::Box({4, 4, 1}), 3};
  CollisionObject farWall{world, Shape::Box({4, 4, 1}), 4};
  CollisionObject trigger{world, Shape::Box({4, 4, 1}), 0, true};
};

TEST_F(Raycast, ClosestHitWithPointNormalAndDistance) {
  RaycastHit hit;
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

}  // namespace
}  // namespace quarnel::physics
