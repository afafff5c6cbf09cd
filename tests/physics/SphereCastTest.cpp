/*
 * Sweeps spheres through a world and checks which colliders are reported, in what order and with
 * what contact data. Tests place colliders through Add and sweep through Cast, which fills the
 * shared hits buffer and returns how many entries it wrote. A collider touched at the start has
 * distance 0 and comes before those met along the way. The last test stands apart and checks that
 * malformed meshes are refused when the collider is constructed.
 */
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <vector>

#include "platform/core/Error.h"
#include "platform/physics/CollisionObject.h"
#include "platform/physics/PhysicsWorld.h"

namespace quarnel::physics {
namespace {

class SphereCast : public ::testing::Test {
 protected:
  CollisionObject& Add(Shape shape, Vector3 at, int layer = 0, bool trigger = false) {
    // Holding each collider by pointer keeps its address fixed when the vector grows, so
    // references returned earlier stay valid and can be compared with hit.collider.
    colliders.push_back(std::make_unique<CollisionObject>(world, std::move(shape), layer, trigger));
    colliders.back()->SetPose(at, Quaternion::identity());
    return *colliders.back();
  }
  // Read only as many entries of hits as the returned count; the buffer is reused, so later ones
  // may be left from an earlier cast.
  int Cast(Vector3 origin, Vector3 dir, float radius, float distance, LayerMask mask = kAllLayers) {
    return world.SphereCast(origin, dir, radius, distance, hits, mask);
  }

  PhysicsWorld world;
  std::vector<std::unique_ptr<CollisionObject>> colliders;
  std::array<SphereCastHit, 8> hits{};
};

TEST_F(SphereCast, StartOverlapReportsClosestPointAndNormalBackToOrigin) {
  CollisionObject& box = Add(Shape::Box({2, 2, 2}), {1.5f, 0, 0});  // face at x = 0.5
  ASSERT_EQ(Cast({0, 0, 0}, {0, 0, 1}, 1, 1), 1);
  EXPECT_EQ(hits[0].collider, &box);
  EXPECT_FLOAT_EQ(hits[0].distance, 0);
  EXPECT_NEAR(hits[0].point.x, 0.5f, 1e-5f);
  EXPECT_NEAR(hits[0].point.z, 0, 1e-5f);
  EXPECT_NEAR(hits[0].normal.x, -1, 1e-5f);
}

TEST_F(SphereCast, OriginInsideGivesOriginAndNormalAgainstDirection) {
  Add(Shape::Box({2, 2, 2}), {0, 0, 0});
  // With the origin inside the box there is no outside surface point to face, so the origin itself
  // is the contact and the normal is the reversed direction.
  ASSERT_EQ(Cast({0.2f, 0, 0}, {0, 0, 1}, 0.5f, 0.5f), 1);
  EXPECT_NEAR(hits[0].point.x, 0.2f, 1e-5f);
  EXPECT_EQ(hits[0].normal, (Vector3{0, 0, -1}));
}

TEST_F(SphereCast, SweepHitsReportContactFacingTheCast) {
  CollisionObject& ball = Add(Shape::Sphere(0.5f), {0, 0, 5});
  // The centres are 5 apart and the radii add up to 1, so the sphere travels 4 before touching, at
  // z = 4.5.
  ASSERT_EQ(Cast({0, 0, 0}, {0, 0, 1}, 0.5f, 10), 1);
  EXPECT_EQ(hits[0].collider, &ball);
  EXPECT_NEAR(hits[0].distance, 4, 1e-2f);
  EXPECT_NEAR(hits[0].point.z, 4.5f, 1e-2f);
  EXPECT_LT(hits[0].normal.z, -0.99f);
}

TEST_F(SphereCast, OrderIsStartOverlapsByIdThenDistanceAndCutToBuffer) {
  CollisionObject& far = Add(Shape::Box({1, 1, 1}), {0, 0, 6});
  CollisionObject& nearer = Add(Shape::Capsule(0.5f, 2), {0, 0, 3});
  CollisionObject& overlapB = Add(Shape::Sphere(0.5f), {-0.8f, 0, 0});
  CollisionObject& overlapA = Add(Shape::Sphere(0.5f), {0.8f, 0, 0});
  // Both side spheres are 0.8 from the origin, less than the summed radii of 1, so they overlap at
  // the start and their tie is settled by id. The far box was created first yet comes last, since
  // swept hits go by distance.
  ASSERT_EQ(Cast({0, 0, 0}, {0, 0, 1}, 0.5f, 10), 4);
  EXPECT_EQ(hits[0].collider, &overlapB);  // created first, smaller id
  EXPECT_EQ(hits[1].collider, &overlapA);
  EXPECT_EQ(hits[2].collider, &nearer);
  EXPECT_EQ(hits[3].collider, &far);
  EXPECT_NEAR(hits[3].distance, 5, 1e-2f);

  // With room for three, the farthest hit is the one dropped, although its collider has the
  // smallest id: sorting has to come before cutting.
  std::array<SphereCastHit, 3> small{};
  EXPECT_EQ(world.SphereCast({0, 0, 0}, {0, 0, 1}, 0.5f, 10, small, kAllLayers), 3);
  EXPECT_EQ(small[2].collider, &nearer);
}

TEST_F(SphereCast, TriggersDisabledAndMaskedCollidersAreIgnored) {
  Add(Shape::Box({1, 1, 1}), {0, 0, 2}, 0, /*trigger=*/true);
  Add(Shape::Box({1, 1, 1}), {0, 0, 3}).SetEnabled(false);
  Add(Shape::Box({1, 1, 1}), {0, 0, 4}, 5);
  CollisionObject& kept = Add(Shape::Box({1, 1, 1}), {0, 0, 5}, 6);
  EXPECT_EQ(Cast({0, 0, 0}, {0, 0, 1}, 0.5f, 10, ~LayerBit(5)), 1);
  EXPECT_EQ(hits[0].collider, &kept);
  EXPECT_EQ(Cast({0, 0, 0}, {0, 0, 1}, 0.5f, 10, 0), 0);
}

TEST_F(SphereCast, ReenabledColliderIsHitAgain) {
  CollisionObject& box = Add(Shape::Box({1, 1, 1}), {0, 0, 2});
  box.SetEnabled(false);
  EXPECT_EQ(Cast({0, 0, 0}, {0, 0, 1}, 0.5f, 10), 0);
  box.SetEnabled(true);
  EXPECT_EQ(Cast({0, 0, 0}, {0, 0, 1}, 0.5f, 10), 1);
}

TEST_F(SphereCast, EachColliderOnceEvenWhenStartAndSweepBothTouch) {
  // The box's side is at x = 0.4, within the radius of 0.5 for the whole sweep, so both the start
  // check and the sweep could report it.
  Add(Shape::Box({1, 1, 20}), {0.9f, 0, 10});
  EXPECT_EQ(Cast({0, 0, 0}, {0, 0, 1}, 0.5f, 15), 1);
}

TEST_F(SphereCast, ZeroDirectionFindsOnlyStartOverlaps) {
  Add(Shape::Sphere(0.5f), {0.9f, 0, 0});
  Add(Shape::Sphere(0.5f), {0, 0, 2});
  // Without a direction the range of 10 reaches nothing, so the sphere at z = 2 is not found.
  ASSERT_EQ(Cast({0, 0, 0}, {0, 0, 0}, 0.5f, 10), 1);
  EXPECT_EQ(hits[0].normal.magnitude(), 1);
}

TEST_F(SphereCast, MeshSurfaceIsHitFromStartAndAlongSweep) {
  // A floor quad at y = 0 spanning x, z in [-5, 5].
  CollisionObject& floor =
      Add(Shape::Mesh({{-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5}}, {0, 1, 2, 0, 2, 3}), {});
  // The sphere is 0.3 above the floor with radius 0.5, so it already touches while moving parallel
  // to it.
  ASSERT_EQ(Cast({1, 0.3f, 1}, {1, 0, 0}, 0.5f, 1), 1);
  EXPECT_EQ(hits[0].collider, &floor);
  EXPECT_NEAR(hits[0].point.y, 0, 1e-5f);
  EXPECT_NEAR(hits[0].normal.y, 1, 1e-5f);
  ASSERT_EQ(Cast({1, 3, 1}, {0, -1, 0}, 0.5f, 5), 1);
  EXPECT_NEAR(hits[0].distance, 2.5f, 1e-2f);
}

TEST_F(SphereCast, RotatedBoxUsesItsRotation) {
  CollisionObject& bar = Add(Shape::Box({6, 1, 1}), {});
  bar.SetPose({0, 0, 5}, Quaternion::Euler(0, 90, 0));  // long side now along z: near face at z = 2
  // Unturned, the bar's near face would be at z = 4.5 and the distance 4; turned, it is 2 - 0.5 =
  // 1.5.
  ASSERT_EQ(Cast({0, 0, 0}, {0, 0, 1}, 0.5f, 10), 1);
  EXPECT_NEAR(hits[0].distance, 1.5f, 1e-2f);
}

TEST(SphereCastBadInput, MeshWithBrokenIndicesIsRefused) {
  PhysicsWorld world;
  // The first mesh names vertices past its only one; the second has valid indices but too few for
  // a triangle.
  EXPECT_THROW(CollisionObject(world, Shape::Mesh({{0, 0, 0}}, {0, 1, 2})), Error);
  EXPECT_THROW(CollisionObject(world, Shape::Mesh({{0, 0, 0}, {1, 0, 0}}, {0, 1})), Error);
}

}  // namespace
}  // namespace quarnel::physics
