/*
 * Bodies are thrown, held, switched off and left to fall in a world with a floor and one wall,
 * stepped at a fixed 0.02. Poses and velocities are set first, Run then advances the world, and
 * the checks read back where each body ended. The floor's top is at 0.05, which sets the resting
 * heights.
 */
#include <gtest/gtest.h>

#include "platform/physics/Body.h"
#include "platform/physics/CollisionObject.h"
#include "platform/physics/PhysicsWorld.h"

namespace quarnel::physics {
namespace {

constexpr float kStep = 0.02f;

class Bodies : public ::testing::Test {
 protected:
  Bodies() {
    floor.SetPose({0, 0, 0}, {});
    wall.SetPose({6, 1.5f, 0}, {});
  }
  void Run(float seconds) {
    // Summing 0.02 in floats rounds, so a run can make one step too many. At speed 2 that is 0.04,
    // within the 0.05 allowed below.
    for (float t = 0; t < seconds; t += kStep) world.Step(kStep);
  }

  // Declared before the floor and wall, which are built with it and destroyed before it.
  PhysicsWorld world;
  CollisionObject floor{world, Shape::Box({40, 0.1f, 40})};
  CollisionObject wall{world, Shape::Box({1, 3, 20})};  // face at x = 5.5
};

TEST_F(Bodies, ThrownBodyComesToRestOnTheFloorInsideTheWalls) {
  Body box(world, Shape::Box({0.5f, 0.5f, 0.5f}), 1);
  box.SetPose({0, 0.3f, 0}, {});
  box.AddVelocityChange({8, 4, 0});
  Run(5);
  EXPECT_LT(box.velocity().magnitude(), 0.05f);
  EXPECT_NEAR(box.position().y, 0.3f, 0.02f);
  EXPECT_GT(box.position().x, 0.5f);
  // The wall's face at 5.5 less half the box, 0.25.
  EXPECT_LT(box.position().x, 5.25f);
}

TEST_F(Bodies, VelocityChangeIgnoresMass) {
  Body light(world, Shape::Sphere(0.25f), 1);
  Body heavy(world, Shape::Sphere(0.25f), 50);
  light.SetUseGravity(false);
  heavy.SetUseGravity(false);
  light.SetPose({0, 5, 0}, {});
  heavy.SetPose({0, 5, 3}, {});
  light.AddVelocityChange({0, 0, -2});
  heavy.AddVelocityChange({0, 0, -2});
  EXPECT_EQ(light.velocity(), heavy.velocity());
  Run(0.5f);
  EXPECT_NEAR(light.position().z, -1, 0.05f);
  EXPECT_NEAR(heavy.position().z, 2, 0.05f);
  EXPECT_NEAR(heavy.position().y, 5, 1e-4f);
}

TEST_F(Bodies, KinematicBodyStaysWhereItIsPutUntilReleased) {
  Body body(world, Shape::Sphere(0.25f), 1);
  body.SetKinematic(true);
  body.SetPose({1, 3, 1}, {});
  body.AddVelocityChange({5, 0, 0});
  Run(1);
  EXPECT_EQ(body.position(), (Vector3{1, 3, 1}));
  body.SetKinematic(false);
  Run(2);
  EXPECT_NEAR(body.position().y, 0.3f, 0.05f);
}

TEST_F(Bodies, DisabledBodyIsOutOfTheSimulation) {
  Body body(world, Shape::Sphere(0.25f), 1);
  body.SetPose({0, 3, 0}, {});
  body.SetEnabled(false);
  Run(1);
  EXPECT_EQ(body.position(), (Vector3{0, 3, 0}));
}

}  // namespace
}  // namespace quarnel::physics
