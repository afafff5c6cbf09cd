// Following, attachment, position sync and trigger contacts.
#include <gtest/gtest.h>

#include "platform/engine/SceneObject.h"
#include "runtime/transform/ChildParentExtensions.h"
#include "runtime/transform/TransformSystems.h"
#include "runtime/view/IView.h"
#include "tests/runtime/RuntimeFixture.h"

using quarnel::Vector3;

class TransformTest : public RuntimeFixture {
 protected:
  void SetUp() override {
    h.WriteContent("Test/Mover.json", ViewTemplate(R"([{"type": "SelfSyncComposer"}])"));
    StartIn("PlayScene");
  }
  GameEntity* Bound(const std::string& path, Vector3 at = {}) {
    GameEntity* entity = RequestView(path, at);
    h.Step();
    EXPECT_TRUE(entity->hasView());
    return entity;
  }
  static quarnel::SceneObject* ObjectOf(GameEntity* e) { return e->view()->view->Go(); }
};

TEST_F(TransformTest, AFollowerSitsAtItsParentPlusTheOffset) {
  GameEntity* parent = Bound("Test/Plain");
  GameEntity* child = Bound("Test/Plain");
  parent->ReplacePosition({5, 0, 5});
  ChildParentExtensions::SetParentPositions(child, parent, {0, 2, 0});
  h.Step();
  EXPECT_EQ(child->position()->Value(), (Vector3{5, 2, 5}));
  EXPECT_EQ(ObjectOf(child)->transform().position(), (Vector3{5, 2, 5}));
  EXPECT_EQ(ObjectOf(parent)->transform().position(), (Vector3{5, 0, 5}));

  // A parent switched off does not move its followers; switched on again it does.
  parent->isDisable(true);
  h.Step();
  parent->ReplacePosition({7, 0, 7});
  h.Step();
  EXPECT_EQ(child->position()->Value(), (Vector3{5, 2, 5}));
  parent->isDisable(false);
  h.Step(2);
  EXPECT_EQ(child->position()->Value(), (Vector3{7, 2, 7}));
}

TEST_F(TransformTest, ADetachedFollowerFollowsAgainWhenLinkedAgain) {
  GameEntity* parent = Bound("Test/Plain");
  GameEntity* child = Bound("Test/Plain");
  ChildParentExtensions::SetParentPositions(child, parent, {1, 0, 0});
  h.Step();
  ChildParentExtensions::SetParentPositions(child, nullptr, {1, 0, 0});
  h.Step();
  EXPECT_TRUE(parent->childPosition()->entities->empty());
  EXPECT_FALSE(child->followObj()->parentObj.alive());
  ChildParentExtensions::SetParentPositions(child, parent, {1, 0, 0});
  parent->ReplacePosition({3, 0, 0});
  h.Step();
  EXPECT_EQ(parent->childPosition()->entities->size(), 1u);
  EXPECT_EQ(child->position()->Value(), (Vector3{4, 0, 0}));
}

TEST_F(TransformTest, ASelfMovingObjectReportsOnlyRealMoves) {
  GameEntity* mover = Bound("Test/Mover", {1, 0, 1});
  h.Step();
  ASSERT_TRUE(mover->hasSyncPosition());
  auto collector = contexts().game->CreateCollector(GameMatcher::Position());
  quarnel::Transform& transform = ObjectOf(mover)->transform();
  transform.SetPosition({1, 0, 1.000001f});
  h.Step();
  EXPECT_EQ(collector->count(), 0u);
  transform.SetPosition({1, 0, 2});
  h.Step();
  EXPECT_EQ(collector->count(), 1u);
  EXPECT_EQ(mover->position()->Value(), (Vector3{1, 0, 2}));
  // The object moves itself: the position system leaves it alone.
  EXPECT_EQ(transform.position(), (Vector3{1, 0, 2}));
}

TEST_F(TransformTest, AttachedEntitiesShareTheOwnersStateAndStaleIdsAreSkipped) {
  GameEntity* owner = Bound("Test/Plain");
  GameEntity* a = Bound("Test/Plain");
  GameEntity* b = Bound("Test/Plain");
  owner->AddAttachEntities(
      std::make_shared<std::vector<int>>(std::vector<int>{a->id()->value, 424242, b->id()->value}));
  owner->isDisable(true);
  h.Step();
  EXPECT_TRUE(a->isDisable() && b->isDisable());
  EXPECT_FALSE(ObjectOf(a)->activeSelf());
  owner->isDisable(false);
  h.Step();
  EXPECT_FALSE(a->isDisable() || b->isDisable());
  EXPECT_TRUE(ObjectOf(b)->activeSelf());
  owner->isDestroyEntity(true);
  h.Step();
  EXPECT_FALSE(a->isEnabled());
  EXPECT_FALSE(b->isEnabled());
}

TEST_F(TransformTest, TriggerContactsLastUntilTheNextCleanup) {
  GameEntity* entity = Bound("Test/Plain");
  entity->AddTriggerCollision(std::make_shared<std::vector<quarnel::physics::Collider*>>(1, nullptr));
  h.Step();
  EXPECT_FALSE(entity->hasTriggerCollision());
}

TEST(SamePositionTest, PointsCloserThanTheEpsilonAreEqual) {
  EXPECT_TRUE(SamePosition({0, 0, 0}, {0, 0, 0.000009f}));
  EXPECT_FALSE(SamePosition({0, 0, 0}, {0, 0, 0.00002f}));
}
