// A collider switched off and on again takes back the physics object it kept, as if made anew; what changed
// while it was off is built.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "platform/engine/Objects.h"
#include "platform/engine/SceneObject.h"
#include "platform/physics/Body.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Collider.h"
#include "platform/physics/CollisionObject.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "tests/support/AllocationCount.h"
#include "tests/support/EngineHarness.h"

namespace quarnel::physics {
namespace {

// A test parameter: the name becomes the test's suffix, and add puts the collider, with whatever
// it needs beside it, on an object the test has already made and placed.
struct Kind {
  const char* name;
  std::function<Collider&(SceneObject&)> add;
};

// The kinds pooled objects carry: level pieces, pickups' triggers, bullets, enemies and thrown loot.
const Kind kKinds[] = {
    {"Box", [](SceneObject& o) -> Collider& { return o.AddComponent<BoxCollider>(); }},
    {"Trigger",
     [](SceneObject& o) -> Collider& {
       auto& c = o.AddComponent<BoxCollider>();
       c.isTrigger = true;
       return c;
     }},
    {"Sphere", [](SceneObject& o) -> Collider& { return o.AddComponent<SphereCollider>(); }},
    {"Capsule", [](SceneObject& o) -> Collider& { return o.AddComponent<CapsuleCollider>(); }},
    {"Character", [](SceneObject& o) -> Collider& { return o.AddComponent<CharacterController>(); }},
    {"Body",
     [](SceneObject& o) -> Collider& {
       // Without gravity the body stays on the line along z that Found casts down, however many
       // steps a test makes.
       o.AddComponent<Rigidbody>().useGravity = false;
       return o.AddComponent<SphereCollider>();
     }},
};

class ColliderReuse : public ::testing::TestWithParam<Kind> {
 protected:
  ColliderReuse() { RegisterPhysicsTypes(); }
  // Whether a thin cast along +z from the origin meets c (triggers are not cast against), and how far.
  bool Found(const Collider& c, float* distance = nullptr) {
    // Other colliders may be met by the same cast, so the hits are searched for c itself rather
    // than counted. Only the first 8 can be held.
    std::array<SphereCastHit, 8> hits{};
    const int n = Physics::current().SphereCast({0, 0, 0}, {0, 0, 1}, 0.1f, 50, hits);
    for (int i = 0; i < n; ++i)
      if (Collider::From(hits[static_cast<std::size_t>(i)].collider) == &c) {
        if (distance) *distance = hits[static_cast<std::size_t>(i)].distance;
        return true;
      }
    return false;
  }
  testing::EngineHarness h;
};

// Covers the whole cycle of a pooled object: off, moved, on again, and its new pose passed to
// physics. Only those calls are measured; the frame stepped at the end of each round is left out
// of the count.
TEST_P(ColliderReuse, SwitchedOnAgainWithoutAllocating) {
  SceneObject& o = Objects::Create("Pooled");
  o.transform().SetPosition({0, 0, 5});
  Collider& c = GetParam().add(o);
  h.StepFixed();
  std::uint64_t allocations = 0;
  for (int i = 0; i < 20; ++i) {
    const std::uint64_t before = testing::AllocationCount();
    o.SetActive(false);
    // Steps through z 5, 6, 7, 8 and back to 5, so from the second round on the collider returns
    // to a different place than it left. Reuse that worked only for an unmoved object would not
    // pass.
    o.transform().SetPosition({0, 0, 5.0f + static_cast<float>(i % 4)});
    o.SetActive(true);
    Physics::current().SyncTransforms();
    // The first round is the engine's: its callback lists take their room on the first switch.
    if (i > 0) allocations += testing::AllocationCount() - before;
    h.Step();
  }
  EXPECT_EQ(allocations, 0u);
  ASSERT_NE(c.collisionObject(), nullptr);
  EXPECT_EQ(c.collisionObject()->isTrigger(), c.isTrigger);
  // Only the Body kind has a Rigidbody; for the others the object taken back must have no body.
  EXPECT_EQ(c.collisionObject()->body() != nullptr, o.GetComponent<Rigidbody>() != nullptr);
}

TEST_P(ColliderReuse, ComesBackWhereItStandsAsANewCollider) {
  SceneObject& o = Objects::Create("Pooled");
  o.transform().SetPosition({0, 0, 5});
  Collider& c = GetParam().add(o);
  h.StepFixed();
  // Triggers are expected to be missed here, so for them this only confirms that the cast passes
  // them by; the checks on collisionObject() below carry the test.
  ASSERT_EQ(Found(c), !c.isTrigger);
  o.SetActive(false);
  h.StepFixed();
  EXPECT_FALSE(Found(c));
  // While off, the collider shows no physics object to callers, even though it keeps one for its
  // return.
  EXPECT_EQ(c.collisionObject(), nullptr);
  // A collider made while this one was off: the one switched on after it orders after it in casts.
  const std::uint32_t madeMeanwhile =
      Objects::Create("Other").AddComponent<BoxCollider>().collisionObject()->id();
  o.transform().SetPosition({0, 0, 12});
  o.SetActive(true);
  h.StepFixed();
  ASSERT_NE(c.collisionObject(), nullptr);
  EXPECT_TRUE(c.collisionObject()->enabled());
  EXPECT_NEAR(c.collisionObject()->position().z, 12, 1e-4f);
  float distance = 0;
  EXPECT_EQ(Found(c, &distance), !c.isTrigger);
  if (!c.isTrigger) {
    // Had it come back at its old place, z 5, the distance would be below 5; from z 12 it is well
    // above 9.
    EXPECT_GT(distance, 9);
  }
  EXPECT_GT(c.collisionObject()->id(), madeMeanwhile);
}

INSTANTIATE_TEST_SUITE_P(Kinds, ColliderReuse, ::testing::ValuesIn(kKinds),
                         [](const auto& info) { return std::string(info.param.name); });

class ColliderSwitchedOff : public ::testing::Test {
 protected:
  ColliderSwitchedOff() { RegisterPhysicsTypes(); }
  testing::EngineHarness h;
};

class Walker : public Behaviour {
 protected:
  // Moves in each Update, so the controller has a velocity to lose by the time it is switched off.
  void Update() override { GetComponent<CharacterController>()->Move({0.1f, 0, 0}); }
};

// Moving things come back at rest, as a new one would.
TEST_F(ColliderSwitchedOff, ABodyAndACharacterComeBackAtRest) {
  SceneObject& crate = Objects::Create("Crate");
  auto& rb = crate.AddComponent<Rigidbody>();
  rb.useGravity = false;
  crate.AddComponent<SphereCollider>();
  SceneObject& hero = Objects::Create("Hero");
  // Kept 10 units from the crate so that neither runs into the other.
  hero.transform().SetPosition({10, 0, 0});
  auto& cc = hero.AddComponent<CharacterController>();
  auto& walker = hero.AddComponent<Walker>();
  h.StepFixed();
  rb.AddVelocityChange({3, 0, 0});
  h.Step();
  // Both must really be moving here, or finding them at rest later would prove nothing.
  ASSERT_GT(rb.velocity().magnitude(), 1);
  ASSERT_GT(cc.velocity().magnitude(), 1);
  walker.SetEnabled(false);
  // No step is made between off and on, nor before the velocities are read: switching on must
  // itself clear them, not a later step.
  for (SceneObject* o : {&crate, &hero}) {
    o->SetActive(false);
    o->SetActive(true);
  }
  EXPECT_EQ(rb.velocity(), Vector3{});
  EXPECT_EQ(cc.velocity(), Vector3{});
  const Vector3 at = crate.transform().position();
  for (int i = 0; i < 10; ++i) h.StepFixed();
  // With gravity off, only a leftover velocity could move the crate. Ten steps at the old speed of
  // 3 would show, and the comparison is exact.
  EXPECT_EQ(crate.transform().position(), at);
}

// A change made while the collider was off is what it comes back with.
TEST_F(ColliderSwitchedOff, WhatChangedMeanwhileIsBuilt) {
  // Each row gets an object of its own: apply runs while it is inactive, and check looks at the
  // physics object it comes back with.
  struct Row {
    const char* change;
    std::function<void(SceneObject&, SphereCollider&)> apply;
    std::function<void(const CollisionObject&)> check;
  };
  const Row rows[] = {
      {"radius", [](SceneObject&, SphereCollider& c) { c.radius = 2; },
       [](const CollisionObject& o) { EXPECT_FLOAT_EQ(o.shape().radius, 2); }},
      {"scale",
       [](SceneObject& s, SphereCollider&) {
         // The sphere's own radius of 0.5 times the scale of 3 gives the 1.5 checked below.
         s.transform().SetLocalScale({3, 3, 3});
       },
       [](const CollisionObject& o) { EXPECT_FLOAT_EQ(o.shape().radius, 1.5f); }},
      {"made a trigger", [](SceneObject&, SphereCollider& c) { c.isTrigger = true; },
       [](const CollisionObject& o) { EXPECT_TRUE(o.isTrigger()); }},
      {"layer", [](SceneObject& s, SphereCollider&) { s.SetLayer(9); },
       [](const CollisionObject& o) { EXPECT_EQ(o.layer(), 9); }},
      {"given a body", [](SceneObject& s, SphereCollider&) { s.AddComponent<Rigidbody>().mass = 3; },
       [](const CollisionObject& o) { EXPECT_NE(o.body(), nullptr); }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.change);
    SceneObject& o = Objects::Create(row.change);
    auto& c = o.AddComponent<SphereCollider>();
    h.StepFixed();
    o.SetActive(false);
    row.apply(o, c);
    o.SetActive(true);
    ASSERT_NE(c.collisionObject(), nullptr);
    // Checked straight after SetActive(true) with no step between, so the change has to be noticed
    // during the switch itself.
    row.check(*c.collisionObject());
  }
}

TEST_F(ColliderSwitchedOff, ABodyWhoseRigidbodyWentOffComesBackStatic) {
  SceneObject& o = Objects::Create("Crate");
  auto& rb = o.AddComponent<Rigidbody>();
  auto& c = o.AddComponent<BoxCollider>();
  h.StepFixed();
  ASSERT_NE(c.collisionObject()->body(), nullptr);
  // The collider goes off first, while its physics object still has a body. The Rigidbody then
  // goes off unseen by it, so switching on must look again at whether a live Rigidbody is there.
  // The component is still attached, only disabled.
  c.SetEnabled(false);
  rb.SetEnabled(false);
  c.SetEnabled(true);
  ASSERT_NE(c.collisionObject(), nullptr);
  EXPECT_EQ(c.collisionObject()->body(), nullptr);
}

TEST_F(ColliderSwitchedOff, AMeshTakesUpItsNewTrianglesWhenSwitchedOn) {
  SceneObject& o = Objects::Create("Ramp");
  // Inactive while the mesh is filled in: a mesh collider added to an active object would come
  // alive with no triangles.
  o.SetActive(false);
  auto& mesh = o.AddComponent<MeshCollider>();
  // An upright triangle in the plane z = 4, 2 wide at its foot and 2 high. The cast at height 1
  // meets it halfway up, at 4 less its radius of 0.1, hence 3.9.
  mesh.vertices = {{-1, 0, 4}, {1, 0, 4}, {0, 2, 4}};
  mesh.triangles = {0, 1, 2};
  o.SetActive(true);
  h.StepFixed();
  std::array<SphereCastHit, 2> hits{};
  ASSERT_EQ(Physics::current().SphereCast({0, 1, 0}, {0, 0, 1}, 0.1f, 20, hits), 1);
  EXPECT_NEAR(hits[0].distance, 3.9f, 0.05f);
  o.SetActive(false);
  // Edited in place: the number of vertices and the triangle indices stay the same, so comparing
  // sizes would not reveal the change. Only the coordinates differ.
  for (Vector3& v : mesh.vertices) v.z = 8;
  o.SetActive(true);
  // Cast without a step first, so the new triangles must already be in place once the object is
  // active.
  ASSERT_EQ(Physics::current().SphereCast({0, 1, 0}, {0, 0, 1}, 0.1f, 20, hits), 1);
  EXPECT_NEAR(hits[0].distance, 7.9f, 0.05f);
}

}  // namespace
}  // namespace quarnel::physics
