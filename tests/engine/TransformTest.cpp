/*
 * Builds small hierarchies through Objects::Create and checks how local and world placement
 * convert into each other. Tests set values on one side, such as a parent's position or a child's
 * local position, and read the other side back, also after the parent has moved or changed. The
 * rest covers child order, lookup by path, allocation while parenting, and the typed entity link
 * on an object. Vectors are compared within 1e-4, since the conversions round in floating point.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/Error.h"
#include "platform/engine/Objects.h"
#include "tests/support/AllocationCount.h"
#include "tests/support/EngineHarness.h"

namespace quarnel::testing {
namespace {

void ExpectNear(Vector3 a, Vector3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-4f);
  EXPECT_NEAR(a.y, b.y, 1e-4f);
  EXPECT_NEAR(a.z, b.z, 1e-4f);
}

class TransformTest : public ::testing::Test {
 protected:
  EngineHarness h;
};

TEST_F(TransformTest, WorldPlacementFollowsTheParentChain) {
  Transform& parent = Objects::Create("P").transform();
  parent.SetPosition({10, 0, 0});
  parent.SetYaw(90);
  parent.SetLocalScale({2, 2, 2});
  Transform& child = Objects::Create("C", &parent).transform();
  child.SetLocalPosition({0, 0, 1});
  ExpectNear(child.position(), {12, 0, 0});  // local +z turned toward +x, scaled by 2
  ExpectNear(child.forward(), {1, 0, 0});
  EXPECT_NEAR(child.yaw(), 90, 1e-3f);
  ExpectNear(child.lossyScale(), {2, 2, 2});
  parent.SetPosition({0, 0, 0});  // moving the parent moves the cached child
  ExpectNear(child.position(), {2, 0, 0});
  child.SetPosition({0, 4, 0});
  // World height 4 is divided by the parent's scale of 2; the parent's yaw leaves y alone.
  ExpectNear(child.localPosition(), {0, 2, 0});
  ExpectNear(child.InverseTransformPoint(child.TransformPoint({1, 2, 3})), {1, 2, 3});
}

TEST_F(TransformTest, SetParentKeepsWorldPlacementOrLocalValues) {
  Transform& a = Objects::Create("A").transform();
  a.SetPosition({5, 0, 0});
  a.SetEulerAngles({0, 45, 0});
  Transform& kept = Objects::Create("Kept").transform();
  kept.SetPosition({1, 1, 1});
  // Without a second argument the world placement is kept, so the local values are recomputed;
  // passing false below keeps the local values and lets the world placement change.
  kept.SetParent(&a);
  ExpectNear(kept.position(), {1, 1, 1});
  EXPECT_NEAR(kept.yaw(), 0, 1e-3f);
  Transform& local = Objects::Create("Local").transform();
  local.SetPosition({1, 1, 1});
  local.SetParent(&a, false);
  ExpectNear(local.localPosition(), {1, 1, 1});
  EXPECT_NEAR(local.yaw(), 45, 1e-3f);
  kept.SetParent(nullptr);
  ExpectNear(kept.position(), {1, 1, 1});
  EXPECT_EQ(kept.parent(), nullptr);
  // The object local already sits under a, so this would close a loop, and a walk up the parents
  // would not end.
  EXPECT_THROW(a.SetParent(&local), Error);  // no cycles
}

TEST_F(TransformTest, ChildrenStayInOrderAndAreFoundByPath) {
  Transform& root = Objects::Create("Root").transform();
  Transform& b = Objects::Create("B", &root).transform();
  Transform& c = Objects::Create("C", &root).transform();
  Objects::Create("Deep", &c);
  EXPECT_EQ(&root.GetChild(0), &b);
  c.SetSiblingIndex(0);
  EXPECT_EQ(&root.GetChild(0), &c);
  EXPECT_EQ(b.GetSiblingIndex(), 1u);
  EXPECT_EQ(&root.Find("C/Deep")->root(), &root);
  EXPECT_EQ(root.Find("C/Nope"), nullptr);
  EXPECT_TRUE(root.Find("C/Deep")->IsChildOf(root));
}

// A muzzle takes the effects of a volley under it: with room made, parenting them allocates nothing.
TEST_F(TransformTest, ChildrenUpToTheRoomMadeAreParentedWithoutAllocating) {
  constexpr int kRoom = 6;
  Transform& muzzle = Objects::Create("Muzzle").transform();
  std::vector<Transform*> effects;
  for (int i = 0; i < kRoom; ++i) effects.push_back(&Objects::Create("Flash").transform());
  muzzle.ReserveChildren(kRoom);
  // Counting starts after the objects, the vector and the reserved room exist, so the difference
  // belongs to the SetParent calls alone.
  const std::uint64_t before = AllocationCount();
  for (Transform* effect : effects) effect->SetParent(&muzzle, true);
  EXPECT_EQ(AllocationCount() - before, 0u);
  ASSERT_EQ(muzzle.childCount(), static_cast<std::size_t>(kRoom));
  EXPECT_EQ(&muzzle.GetChild(kRoom - 1), effects.back());
}

TEST_F(TransformTest, ZeroForwardKeepsTheRotation) {
  Transform& t = Objects::Create("T").transform();
  t.SetForward({1, 0, 1});
  const Quaternion before = t.rotation();
  t.SetForward({0, 0, 0});
  // A zero vector has no direction to turn to, so the call must leave the rotation exactly as it
  // was.
  EXPECT_EQ(t.rotation(), before);
  ExpectNear(t.forward(), Vector3{1, 0, 1}.normalized());
}

TEST_F(TransformTest, EntityLinkIsTypedAndClearable) {
  struct Entity {
    int id;
  } e{3};
  SceneObject& o = Objects::Create("Player");
  EXPECT_FALSE(o.hasEntityLink());
  o.LinkEntity(&e);
  EXPECT_TRUE(o.hasEntityLink());
  EXPECT_EQ(o.linkedEntity<Entity>(), &e);
  // The link remembers the type it was made with, so a wrong type gives null instead of a pointer
  // to unrelated data.
  EXPECT_EQ(o.linkedEntity<int>(), nullptr);
  o.UnlinkEntity();
  EXPECT_FALSE(o.hasEntityLink());
  EXPECT_EQ(o.linkedEntity<Entity>(), nullptr);
}

}  // namespace
}  // namespace quarnel::testing
