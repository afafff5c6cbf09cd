/*
 * Components on scene objects drive the physics world, and sphere casts, trigger calls and
 * transforms show whether it followed. The PhysicsSeam fixture registers the types, names the
 * layers and writes the collision settings; tests then make objects, change them, step the engine
 * and cast. Changes to transforms, fields and layers are given a step before a cast looks for
 * them, while switching an object or collider off is cast against at once. Cast results share one
 * array, which the next Cast overwrites.
 */
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Layers.h"
#include "platform/engine/Objects.h"
#include "platform/engine/SceneObject.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Collider.h"
#include "platform/physics/CollisionObject.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/TriggerReceiver.h"
#include "tests/support/EngineHarness.h"

namespace quarnel::physics {
namespace {

constexpr int kPlayer = 8;
constexpr int kEnemy = 9;
constexpr int kPlayerInteractible = 10;

class Walker : public Behaviour {
 public:
  Vector3 step;

 protected:
  // One move of step per fixed update, so the distance walked depends on the number of fixed steps
  // and not on frame time.
  void FixedUpdate() override { GetComponent<CharacterController>()->Move(step); }
};

// Logs names in order and with repeats, so an enter reported twice would show up in the
// comparison.
class EnterLog : public Behaviour, public TriggerReceiver {
 public:
  std::vector<std::string> entered, left;
  void OnTriggerEnter(Collider& other) override { entered.push_back(other.object().name()); }
  void OnTriggerExit(Collider& other) override { left.push_back(other.object().name()); }
};

// Casts ahead in every fixed update and keeps the distance to what it hit (-1: nothing).
class Prober : public Behaviour {
 public:
  float distance = -1;

 protected:
  // The cast is made while the fixed step is running, so distance records what behaviours see
  // then, not what is true once the step has ended.
  void FixedUpdate() override {
    std::array<SphereCastHit, 2> hits{};
    distance =
        Physics::current().SphereCast({0, 0, 0}, {0, 0, 1}, 0.5f, 20, hits) > 0 ? hits[0].distance : -1;
  }
};

// A box that counts the shapes it is asked to make.
class CountingBox final : public BoxCollider {
 public:
  // Mutable because MakeShape is const. Tests set it back to zero before each change they measure.
  mutable int shapesMade = 0;

 protected:
  Shape MakeShape(Vector3 scale, bool full) const override {
    ++shapesMade;
    return BoxCollider::MakeShape(scale, full);
  }
};

class PhysicsSeam : public ::testing::Test {
 protected:
  PhysicsSeam() {
    RegisterPhysicsTypes();
    Layers& layers = h.engine().layers();
    layers.SetName(kPlayer, "Player");
    layers.SetName(kEnemy, "Enemy");
    layers.SetName(kPlayerInteractible, "PlayerInteractible");
    // Refers to layers by the names given just above, so the two must match. PlayerInteractible is
    // set to collide with Player and nothing else.
    h.WriteContent("Settings/Physics.json", R"({"kind": "config", "type": "PhysicsSettings", "fields": {
        "layers": [{"layer": "PlayerInteractible", "collidesWith": ["Player"]}]}})");
  }
  SceneObject& Box(const std::string& name, Vector3 at, Vector3 size, int layer = 0) {
    SceneObject& o = Objects::Create(name);
    o.SetLayer(layer);
    o.transform().SetPosition(at);
    o.AddComponent<BoxCollider>().size = size;
    return o;
  }
  // The radius is fixed at 0.5, so the distances expected in the tests are the near face less 0.5:
  // a box 1 deep at z 5 has its face at 4.5 and is hit at 4.
  int Cast(Vector3 from, Vector3 dir, float distance, LayerMask mask = kAllLayers) {
    return Physics::current().SphereCast(from, dir, 0.5f, distance, hits, mask);
  }
  // Reads the last Cast's results; i must be below the count it returned.
  std::string HitName(int i) const {
    return Collider::From(hits[static_cast<std::size_t>(i)].collider)->object().name();
  }

  testing::EngineHarness h;
  std::array<SphereCastHit, 4> hits{};
};

TEST_F(PhysicsSeam, CollidersFollowTheirObjectsActivityLayerAndTransform) {
  SceneObject& wall = Box("Wall", {0, 0, 5}, {4, 4, 1});
  h.StepFixed();
  ASSERT_EQ(Cast({0, 0, 0}, {0, 0, 1}, 10), 1);
  EXPECT_EQ(HitName(0), "Wall");

  wall.SetActive(false);
  // No step in between: an inactive object must be gone from casts at once, and so must a disabled
  // collider below.
  EXPECT_EQ(Cast({0, 0, 0}, {0, 0, 1}, 10), 0);
  wall.SetActive(true);
  wall.GetComponent<BoxCollider>()->SetEnabled(false);
  EXPECT_EQ(Cast({0, 0, 0}, {0, 0, 1}, 10), 0);
  wall.GetComponent<BoxCollider>()->SetEnabled(true);

  wall.SetLayer(kEnemy);
  wall.transform().SetPosition({0, 0, 8});
  h.StepFixed();
  // Leaving out the new layer must miss the wall and the full mask must find it, which shows that
  // the layer changed and the wall did not simply vanish.
  EXPECT_EQ(Cast({0, 0, 0}, {0, 0, 1}, 10, ~LayerBit(kEnemy)), 0);
  ASSERT_EQ(Cast({0, 0, 0}, {0, 0, 1}, 10), 1);
  EXPECT_NEAR(hits[0].distance, 7, 0.05f);
}

TEST_F(PhysicsSeam, LayerChangedInAnUpdateIsSeenByTheNextFramesCasts) {
  SceneObject& pickup = Box("Pickup", {0, 0, 3}, {1, 1, 1}, kEnemy);
  h.StepFixed();
  ASSERT_EQ(Cast({0, 0, 0}, {0, 0, 1}, 5, LayerBit(kEnemy)), 1);
  pickup.SetLayer(4);
  h.SetFrameDelta(0.005);  // a frame without a fixed step
  h.Step();
  // Only a frame without a fixed step has passed, so the new layer must reach physics through the
  // ordinary frame too.
  EXPECT_EQ(Cast({0, 0, 0}, {0, 0, 1}, 5, LayerBit(kEnemy)), 0);
}

TEST_F(PhysicsSeam, ScaleAndFieldChangesReshapeTheCollider) {
  SceneObject& wall = Box("Wall", {0, 0, 5}, {1, 1, 1});
  wall.transform().SetLocalScale({1, 1, 4});  // near face at z = 3
  h.StepFixed();
  ASSERT_EQ(Cast({0, 0, 0}, {0, 0, 1}, 10), 1);
  // The scale of 4 makes the box 4 deep around z 5, so its face is at 3 and the cast stops 0.5
  // short.
  EXPECT_NEAR(hits[0].distance, 2.5f, 0.05f);
  wall.GetComponent<BoxCollider>()->size = {1, 1, 0.5f};  // near face at z = 4
  h.StepFixed();
  ASSERT_EQ(Cast({0, 0, 0}, {0, 0, 1}, 10), 1);
  EXPECT_NEAR(hits[0].distance, 3.5f, 0.05f);
}

// An unchanged collider makes no shape and keeps its physics object step after step; a move keeps it too, and
// only a change of shape (a field, the scale) builds it anew. Contacts follow each change.
TEST_F(PhysicsSeam, OnlyAChangeOfShapeRebuildsACollider) {
  SceneObject& wall = Objects::Create("Wall");
  wall.transform().SetPosition({0, 0, 5});
  CountingBox& box = wall.AddComponent<CountingBox>();
  h.StepFixed();
  struct Row {
    const char* change;
    std::function<void()> apply;
    bool rebuilt;
    float distance;  // to the near face from the origin, less the cast's radius
  };
  // The rows build on each other: each starts from the position, size and scale that the rows
  // before it left.
  const Row rows[] = {
      {"nothing", [] {}, false, 4},
      {"moved",
       [&] {
         wall.transform().SetPosition({0, 0, 8});
       },
       false, 7},
      {"layer changed", [&] { wall.SetLayer(kEnemy); }, false, 7},
      {"resized",
       [&] {
         // Still at z 8 and now 3 deep: the face is at 6.5, met at 6.
         box.size = {1, 1, 3};
       },
       true, 6},
      {"scaled",
       [&] {
         // Size 3 times scale 2 is 6 deep, so the face moves to 5 and is met at 4.5.
         wall.transform().SetLocalScale({1, 1, 2});
       },
       true, 4.5f},
      {"centre moved",
       [&] {
         // The centre is scaled as well: 1 times 2 puts the box's middle at z 10. Half its depth
         // of 6 brings the face to 7, met at 6.5.
         box.center = {0, 0, 1};
       },
       true, 6.5f},
  };
  for (const Row& row : rows) {
    // Compared by id rather than by pointer, since a new object could be given the old one's
    // address.
    const std::uint32_t id = box.collisionObject()->id();
    box.shapesMade = 0;
    row.apply();
    h.StepFixed();
    // Further frames with nothing changed must not make more shapes, or the counts below would
    // rise above 0 or 2.
    h.Step(3);
    EXPECT_EQ(box.collisionObject()->id() != id, row.rebuilt) << row.change;
    EXPECT_EQ(box.shapesMade, row.rebuilt ? 2 : 0) << row.change << ": one to compare, one to build";
    ASSERT_EQ(Cast({0, 0, 0}, {0, 0, 1}, 20), 1) << row.change;
    EXPECT_NEAR(hits[0].distance, row.distance, 0.05f) << row.change;
  }
  EXPECT_EQ(box.collisionObject()->layer(), kEnemy);
}

// A fixed update casts against where colliders stand now: after a frame without a fixed step, a collider
// moved before a fixed step made alone is found at its new place.
TEST_F(PhysicsSeam, AFixedUpdateCastsAgainstCollidersWhereTheyStandNow) {
  SceneObject& wall = Box("Wall", {0, 0, 5}, {4, 4, 1});
  Prober& prober = Objects::Create("Prober").AddComponent<Prober>();
  h.StepFixed();
  EXPECT_NEAR(prober.distance, 4, 0.05f);
  h.SetFrameDelta(0.005);  // a frame without a fixed step
  h.Step();
  wall.transform().SetPosition({0, 0, 8});
  h.StepFixed();
  // The prober wrote this during the fixed step, so the move must have been taken in before
  // behaviours ran. A stale wall would have given 4 again.
  EXPECT_NEAR(prober.distance, 7, 0.05f);
}

TEST_F(PhysicsSeam, ACollidersObjectFollowsEveryMoveAndScaleOfItsAncestors) {
  // The level stands its pieces under room objects: a change high above must still reach the collider.
  SceneObject& room = Objects::Create("Room");
  SceneObject& group = Objects::Create("Walls", &room.transform());
  SceneObject& wall = Box("Wall", {0, 0, 5}, {1, 1, 1});
  // Both ancestors still stand at the origin unscaled, so joining them leaves the wall at z 5.
  wall.transform().SetParent(&group.transform());
  h.StepFixed();
  ASSERT_EQ(Cast({0, 0, 0}, {0, 0, 1}, 20), 1);
  EXPECT_NEAR(hits[0].distance, 4, 0.05f);

  struct Row {
    const char* change;
    std::function<void()> apply;
    float distance;  // to the near face from the origin, less the cast's radius
  };
  const Row rows[] = {
      {"room moved",
       [&] {
         room.transform().SetPosition({0, 0, 3});
       },
       7},
      {"group scaled",
       [&] {
         group.transform().SetLocalScale({1, 1, 2});
       },
       11.5f},  // wall at z 13, 2 deep
      {"room moved back",
       [&] {
         // The group's scale of 2 still holds: the wall is at z 10 and 2 deep, met at 8.5.
         // Re-parenting it in the next row must keep that place and size; falling back to its
         // local z 5 and depth 1 would give 4.
         room.transform().SetPosition({0, 0, 0});
       },
       8.5f},
      {"wall re-parented to the root", [&] { wall.transform().SetParent(nullptr); }, 8.5f},
      {"group moved after the wall left it",
       [&] {
         // If the wall still followed the group it would be carried beyond the cast's reach of 20,
         // and the cast would find nothing.
         group.transform().SetPosition({0, 0, 50});
       },
       8.5f},
  };
  for (const Row& row : rows) {
    row.apply();
    h.StepFixed();
    ASSERT_EQ(Cast({0, 0, 0}, {0, 0, 1}, 20), 1) << row.change;
    EXPECT_NEAR(hits[0].distance, row.distance, 0.05f) << row.change;
  }
}

TEST_F(PhysicsSeam, TriggerEnterReachesTheTriggersBehavioursThroughTheMatrix) {
  SceneObject& pad = Box("Pad", {0, 1, 0}, {3, 2, 3}, kPlayerInteractible);
  pad.GetComponent<BoxCollider>()->isTrigger = true;
  auto& log = pad.AddComponent<EnterLog>();
  // Both walk the same way from the same start and differ only in name and layer, so the layer
  // rules alone decide which of them the pad reports.
  for (auto [name, layer] : {std::pair{"Hero", kPlayer}, {"Grunt", kEnemy}}) {
    SceneObject& body = Objects::Create(name);
    body.SetLayer(layer);
    body.transform().SetPosition({-5, 0, 0});
    auto& cc = body.AddComponent<CharacterController>();
    cc.center = {0, 1, 0};
    body.AddComponent<Walker>().step = {0.1f, 0, 0};
  }
  // A hundred steps of 0.1 make 10 units, enough to go from x -5 through the pad, which lies
  // between -1.5 and 1.5, and out the other side. That gives one enter and one exit.
  for (int i = 0; i < 100; ++i) h.StepFixed();
  EXPECT_EQ(log.entered, std::vector<std::string>{"Hero"});
  EXPECT_EQ(log.left, std::vector<std::string>{"Hero"});
}

TEST_F(PhysicsSeam, CharacterMoveWritesTheTransformAndStartsFromATeleport) {
  Box("Wall", {5, 1, 0}, {1, 3, 20});
  SceneObject& hero = Objects::Create("Hero");
  auto& cc = hero.AddComponent<CharacterController>();
  cc.center = {0, 1, 0};
  h.StepFixed();
  for (int i = 0; i < 60; ++i) cc.Move({0.1f, 0, 0});
  // Sixty moves would reach 6 in the open; the wall's face at 4.5 holds the character's middle at
  // 4.
  EXPECT_NEAR(hero.transform().position().x, 4.0f, 0.02f);
  hero.transform().SetPosition({6, 0, 0});  // past the wall
  // No step follows the teleport, so Move itself must start from the transform. Starting from the
  // position physics last had, it would still be stuck at the wall near 4.
  cc.Move({0.1f, 0, 0});
  EXPECT_NEAR(hero.transform().position().x, 6.1f, 1e-3f);
}

TEST_F(PhysicsSeam, TemplateBodyIsThrownAndComesToRest) {
  h.WriteContent("Test/Crate.json", R"({"kind": "template", "root": {"name": "Crate",
      "transform": {"position": {"x": 0, "y": 0.3, "z": 0}},
      "components": [{"type": "BoxCollider", "fields": {"size": {"x": 0.5, "y": 0.5, "z": 0.5}}},
                     {"type": "Rigidbody", "fields": {"mass": 2}}]}})");
  Box("Floor", {0, 0, 0}, {40, 0.1f, 40});
  SceneObject* crate = Objects::Instantiate("Test/Crate");
  ASSERT_NE(crate, nullptr);
  auto* rb = crate->GetComponent<Rigidbody>();
  ASSERT_NE(rb, nullptr);
  EXPECT_FLOAT_EQ(rb->mass, 2);
  h.StepFixed();
  rb->AddVelocityChange({4, 3, 0});
  // Mass 2 does not halve the change: the full 4 is there at once, before any step.
  EXPECT_NEAR(rb->velocity().x, 4, 1e-4f);
  for (int i = 0; i < 250; ++i) h.StepFixed();
  EXPECT_LT(rb->velocity().magnitude(), 0.05f);
  EXPECT_GT(crate->transform().position().x, 1);
  // The floor's top at 0.05 plus half the crate, 0.25.
  EXPECT_NEAR(crate->transform().position().y, 0.3f, 0.02f);

  // Set as a plain field between steps, together with the new position. The next step must take up
  // both before gravity acts, because the crate is expected to hang at exactly y 5.
  rb->isKinematic = true;
  crate->transform().SetPosition({0, 5, 0});
  for (int i = 0; i < 10; ++i) h.StepFixed();
  EXPECT_EQ(crate->transform().position(), (Vector3{0, 5, 0}));
}

TEST_F(PhysicsSeam, BrokenMeshColliderIsLoggedAndLeavesTheRestWorking) {
  SceneObject& bad = Objects::Create("Bad");
  auto& mesh = bad.AddComponent<MeshCollider>();
  // Added to an active object with no vertices or triangles, the mesh fails at once, before any
  // step, and the error names the object. The wall made afterwards must still be found.
  EXPECT_TRUE(h.Logged(LogType::Error, "Bad"));
  (void)mesh;
  Box("Wall", {0, 0, 5}, {4, 4, 1});
  h.StepFixed();
  EXPECT_EQ(Cast({0, 0, 0}, {0, 0, 1}, 10), 1);
}

}  // namespace
}  // namespace quarnel::physics
