/*
 * Walks or places characters in one trigger volume and checks the enter and exit events the world
 * reports. Control runs in a fixed order: move the character, step the world, then read
 * triggerEvents, which holds only what the latest step found. The fixture's collision matrix lets
 * the trigger's layer meet the player layer alone.
 */
#include <gtest/gtest.h>

#include <optional>

#include "platform/physics/CharacterMover.h"
#include "platform/physics/CollisionObject.h"
#include "platform/physics/PhysicsWorld.h"

namespace quarnel::physics {
namespace {

constexpr int kPlayer = 8;
constexpr int kEnemy = 9;
constexpr int kPlayerOnly = 10;
constexpr float kStep = 0.02f;

// A 3 x 2 x 3 trigger at the origin, a character of radius 0.4 walking along x at height 0.
class Triggers : public ::testing::Test {
 protected:
  Triggers() {
    CollisionMatrix m;
    // A new matrix lets all layers collide, so every pair with kPlayerOnly has to be set, its pair
    // with itself included.
    for (int layer = 0; layer < kLayerCount; ++layer) m.SetCollides(kPlayerOnly, layer, layer == kPlayer);
    world.SetMatrix(m);
    trigger.SetPose({0, 0, 0}, {});
  }

  // Steps the walker by dx per step until an event arrives; gives the x where it did.
  std::optional<float> WalkUntilEvent(CharacterMover& walker, float dx, float limit, bool entered) {
    // The absolute step length makes the limit work for walks in either direction and ends the
    // loop when no event comes.
    for (float travelled = 0; travelled < limit; travelled += std::fabs(dx)) {
      walker.Move({dx, 0, 0}, kStep);
      world.Step(kStep);
      for (const TriggerEvent& e : world.triggerEvents()) {
        EXPECT_EQ(e.trigger, &trigger);
        if (e.other == &walker.collider() && e.entered == entered) return walker.position().x;
      }
    }
    return std::nullopt;
  }

  PhysicsWorld world;
  // The offset lifts the box to span y from 0 to 2, so a character standing at height 0 is within
  // it.
  CollisionObject trigger{world, Shape::Box({3, 2, 3}, {0, 1, 0}), kPlayerOnly, true};
};

TEST_F(Triggers, EnterAndExitAtTheExactContact) {
  CharacterMover walker(world, 0.4f, 1.8f, {0, 0.9f, 0}, kPlayer);
  walker.SetPosition({-5, 0, 0});
  const auto enter = WalkUntilEvent(walker, 0.01f, 10, true);
  ASSERT_TRUE(enter.has_value());
  // Contact comes at half the trigger's width plus the radius, 1.5 + 0.4 = 1.9 from the centre;
  // the tolerance of 0.02 allows two steps of 0.01.
  EXPECT_NEAR(*enter, -1.9f, 0.02f);
  const auto exit = WalkUntilEvent(walker, 0.01f, 10, false);
  ASSERT_TRUE(exit.has_value());
  EXPECT_NEAR(*exit, 1.9f, 0.02f);
}

TEST_F(Triggers, EachEnterIsReportedOnce) {
  CharacterMover walker(world, 0.4f, 1.8f, {0, 0.9f, 0}, kPlayer);
  walker.SetPosition({0, 0, 0});
  world.Step(kStep);
  EXPECT_EQ(world.triggerEvents().size(), 1u);
  world.Step(kStep);
  EXPECT_TRUE(world.triggerEvents().empty());
}

TEST_F(Triggers, MatrixKeepsOtherLayersOut) {
  CharacterMover enemy(world, 0.4f, 1.8f, {0, 0.9f, 0}, kEnemy);
  enemy.SetPosition({-5, 0, 0});
  // The walk covers x from -5 to about 5, right through the trigger, so silence comes from the
  // matrix and not from stopping short.
  EXPECT_FALSE(WalkUntilEvent(enemy, 0.1f, 10, true).has_value());
}

TEST_F(Triggers, StaticCollidersNeverTrigger) {
  // The wall is on the layer the matrix admits and overlaps the trigger, so only its being no
  // character can explain the missing event.
  CollisionObject wall(world, Shape::Box({1, 1, 1}), kPlayer);
  wall.SetPose({0, 0, 0}, {});
  world.Step(kStep);
  EXPECT_TRUE(world.triggerEvents().empty());
}

TEST_F(Triggers, DisabledCharacterLeavesSilentlyAndEntersAgainWhenEnabled) {
  CharacterMover walker(world, 0.4f, 1.8f, {0, 0.9f, 0}, kPlayer);
  walker.SetPosition({0, 0, 0});
  world.Step(kStep);
  ASSERT_EQ(world.triggerEvents().size(), 1u);
  walker.SetEnabled(false);
  // Disabling gives no exit event, but the overlap is forgotten, so enabling it in the same place
  // counts as a new enter.
  world.Step(kStep);
  EXPECT_TRUE(world.triggerEvents().empty());
  walker.SetEnabled(true);
  world.Step(kStep);
  ASSERT_EQ(world.triggerEvents().size(), 1u);
  EXPECT_TRUE(world.triggerEvents()[0].entered);
}

TEST_F(Triggers, DestroyedColliderDropsItsPendingEvents) {
  auto walker = std::make_unique<CharacterMover>(world, 0.4f, 1.8f, Vector3{0, 0.9f, 0}, kPlayer);
  walker->SetPosition({0, 0, 0});
  world.Step(kStep);
  ASSERT_EQ(world.triggerEvents().size(), 1u);
  // The event must go at once, without another step, because its pointer to the other collider
  // would otherwise dangle.
  walker.reset();
  EXPECT_TRUE(world.triggerEvents().empty());
  world.Step(kStep);
  EXPECT_TRUE(world.triggerEvents().empty());
}

}  // namespace
}  // namespace quarnel::physics
