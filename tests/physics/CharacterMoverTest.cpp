#include <gtest/gtest.h>

#include "platform/physics/CharacterMover.h"
#include "platform/physics/CollisionObject.h"
#include "platform/physics/PhysicsWorld.h"

namespace quarnel::physics {
namespace {

constexpr float kStep = 0.02f;
constexpr int kGhostWalls = 7;

// A floor whose top is at 0.05, a wall with its face at x = 4.5 and a wall with its face at z = 4.5.
class Character : public ::testing::Test {
 protected:
  Character() {
    CollisionMatrix m;
    m.SetCollides(0, kGhostWalls, false);
    world.SetMatrix(m);
    floor.SetPose({0, 0, 0}, {});
    wallX.SetPose({5, 1.5f, 0}, {});
    wallZ.SetPose({0, 1.5f, 5}, {});
    walker.SetPosition({0, 0.05f, 0});
  }
  void Walk(Vector3 delta, int steps, CharacterMover& who) {
    for (int i = 0; i < steps; ++i) who.Move(delta, kStep);
  }

  PhysicsWorld world;
  CollisionObject floor{world, Shape::Box({40, 0.1f, 40})};
  CollisionObject wallX{world, Shape::Box({1, 3, 20})};
  CollisionObject wallZ{world, Shape::Box({8, 3, 1})};
  CharacterMover walker{world, 0.5f, 2, {0, 1, 0}};
};

TEST_F(Character, StopsAtTheWallFace) {
  Walk({0.1f, 0, 0}, 100, walker);
  EXPECT_NEAR(walker.position().x, 4.0f, 0.02f);
  EXPECT_LE(walker.position().x, 4.0f);
}

TEST_F(Character, SlidesAlongAWallWhenMovingDiagonally) {
  walker.SetPosition({3.9f, 0.05f, -8});
  Walk({0.1f, 0, 0.1f}, 60, walker);
  EXPECT_LE(walker.position().x, 4.0f);
  EXPECT_NEAR(walker.position().z, -2, 0.05f);
}

TEST_F(Character, StopsInACorner) {
  Walk({0.1f, 0, 0.1f}, 100, walker);
  EXPECT_NEAR(walker.position().x, 4.0f, 0.02f);
  EXPECT_NEAR(walker.position().z, 4.0f, 0.02f);
  const Vector3 before = walker.position();
  walker.Move({0.1f, 0, 0.1f}, kStep);
  EXPECT_LT(Vector3::Distance(before, walker.position()), 1e-3f);
}

// A low piece under the bottom cap's steep part is walked over as ground; one reaching up the cap's side,
// or a wall floating just above the feet, stops the walk. Radius 0.5: the cap turns from ground to wall at
// 0.15 above the feet.
TEST_F(Character, LowPiecesAreGroundTallerOnesAndLowHangingWallsBlock) {
  struct Case {
    float bottom, top;  // above the feet, which stand at 0.05
    bool blocks;
  } cases[] = {
      {0, 0.04f, false}, {0, 0.3f, true}, {0, 1.0f, true}, {0.5f, 1.5f, true}, {0.08f, 0.5f, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "piece from " << c.bottom << " to " << c.top);
    CollisionObject piece{world, Shape::Box({1, c.top - c.bottom, 4})};
    piece.SetPose({2.5f, 0.05f + (c.bottom + c.top) / 2, 0}, {});
    walker.SetPosition({0, 0.05f, 0});
    Walk({0.1f, 0, 0}, 40, walker);
    if (c.blocks)
      EXPECT_LT(walker.position().x, 1.6f);  // the piece's face at 2, less the capsule's reach at the contact
    else
      EXPECT_GT(walker.position().x, 3.5f);
  }
}

TEST_F(Character, OtherEnabledCharactersBlockDisabledOnesDoNot) {
  CharacterMover other(world, 0.5f, 2, {0, 1, 0});
  other.SetPosition({2, 0.05f, 0});
  Walk({0.1f, 0, 0}, 30, walker);
  EXPECT_NEAR(walker.position().x, 1.0f, 0.02f);
  other.SetEnabled(false);
  Walk({0.1f, 0, 0}, 30, walker);
  EXPECT_NEAR(walker.position().x, 4.0f, 0.02f);
}

TEST_F(Character, WallsOnLayersTheMatrixSeparatesDoNotBlock) {
  wallX.SetLayer(kGhostWalls);
  Walk({0.1f, 0, 0}, 60, walker);
  EXPECT_NEAR(walker.position().x, 6.0f, 1e-3f);
}

TEST_F(Character, DownwardMoveHoldsItOnTheGround) {
  walker.SetPosition({0, 0, 0});  // sunk into the floor
  walker.Move({0, -1, 0}, kStep);
  EXPECT_NEAR(walker.position().y, 0.05f, 1e-4f);
  walker.SetPosition({0, 2, 0});
  walker.Move({0, -0.5f, 0}, kStep);
  EXPECT_NEAR(walker.position().y, 1.5f, 1e-4f);
  walker.Move({0, -5, 0}, kStep);
  EXPECT_NEAR(walker.position().y, 0.05f, 1e-4f);
}

TEST_F(Character, VelocityIsTheMotionMadeOverDt) {
  walker.Move({0.1f, -0.1f, 0}, kStep);
  EXPECT_NEAR(walker.velocity().x, 5, 1e-3f);
  EXPECT_NEAR(walker.velocity().y, 0, 1e-3f);
  walker.SetPosition({4, 0.05f, 0});
  walker.Move({0.1f, 0, 0}, kStep);
  EXPECT_NEAR(walker.velocity().x, 0, 0.5f);
}

TEST_F(Character, DisabledCharacterDoesNotMove) {
  walker.SetEnabled(false);
  EXPECT_EQ(walker.Move({1, 0, 0}, kStep), Vector3::zero());
  EXPECT_LT(Vector3::Distance(walker.position(), {0, 0.05f, 0}), 1e-5f);
  EXPECT_EQ(walker.velocity(), Vector3::zero());
}

}  // namespace
}  // namespace quarnel::physics
