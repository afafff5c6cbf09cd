// Following, attachment, position sync and trigger contacts.
#include <gtest/gtest.h>

#include "data/generated/Game/Game.h"
#include "data/generated/components/GameSceneComponents.h"
#include "platform/ecs/Errors.h"
#include "platform/engine/Objects.h"
#include "platform/engine/SceneObject.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Collider.h"
#include "runtime/core/IView.h"
#include "runtime/core/SceneInterfaces.h"
#include "runtime/transform/ChildParentExtensions.h"
#include "runtime/transform/TransformSystems.h"
#include "runtime/transform/TriggerController.h"
#include "tests/runtime/RuntimeFixture.h"

using quarnel::Vector3;

class TransformTest : public RuntimeFixture {
 protected:
  // The play scene has to be running, because its frames bind the views and run the transform
  // systems these tests look at.
  void SetUp() override {
    h.WriteContent("Test/Mover.json", ViewTemplate(R"([{"type": "SelfSyncComposer"}])"));
    StartIn("PlayScene");
  }
  // Steps one full frame so that the view is there on return, which also runs the systems for
  // entities bound earlier. A missing view is reported but does not stop the test.
  GameEntity* Bound(const std::string& path, Vector3 at = {}) {
    GameEntity* entity = RequestView(path, at);
    h.Step();
    EXPECT_TRUE(entity->hasView());
    return entity;
  }
  // Needs an entity whose view is bound, since it reads through the view pointer.
  static quarnel::SceneObject* ObjectOf(GameEntity* e) { return e->view()->view->Go(); }
};

TEST_F(TransformTest, AFollowerSitsAtItsParentPlusTheOffset) {
  GameEntity* parent = Bound("Test/Plain");
  GameEntity* child = Bound("Test/Plain");
  parent->ReplacePosition({5, 0, 5});
  // The offset is added to the parent's position: (5, 0, 5) and (0, 2, 0) give (5, 2, 5).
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
  // The move to (7, 0, 7) happened while the parent was off, so it has to be caught up now
  // although the position is not written again. Two frames are allowed for it.
  h.Step(2);
  EXPECT_EQ(child->position()->Value(), (Vector3{7, 2, 7}));
}

TEST_F(TransformTest, ADetachedFollowerFollowsAgainWhenLinkedAgain) {
  GameEntity* parent = Bound("Test/Plain");
  GameEntity* child = Bound("Test/Plain");
  ChildParentExtensions::SetParentPositions(child, parent, {1, 0, 0});
  h.Step();
  // A null parent detaches. Both link components stay: the parent's list becomes empty and the
  // child's handle no longer points to a living entity.
  ChildParentExtensions::SetParentPositions(child, nullptr, {1, 0, 0});
  h.Step();
  EXPECT_TRUE(parent->childPosition()->entities->empty());
  EXPECT_FALSE(child->followObj()->parentObj.alive());
  ChildParentExtensions::SetParentPositions(child, parent, {1, 0, 0});
  parent->ReplacePosition({3, 0, 0});
  h.Step();
  // Linking again must enter the child once, not twice, and follow from the new place: (3, 0, 0)
  // plus (1, 0, 0) is (4, 0, 0).
  EXPECT_EQ(parent->childPosition()->entities->size(), 1u);
  EXPECT_EQ(child->position()->Value(), (Vector3{4, 0, 0}));
}

TEST_F(TransformTest, ASelfMovingObjectReportsOnlyRealMoves) {
  GameEntity* mover = Bound("Test/Mover", {1, 0, 1});
  h.Step();
  ASSERT_TRUE(mover->hasSyncPosition());
  // Created after the mover has settled, so it gathers only later writes to Position; a count of 0
  // means that none took place.
  auto collector = contexts().game->CreateCollector(GameMatcher::Position());
  quarnel::Transform& transform = ObjectOf(mover)->transform();
  // Moves the object by about 0.000001, well below the 0.000009 that SamePosition still takes as
  // equal.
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
  // The id in the middle stands for an entity that is gone. It lies between two living ones, so b
  // is reached only if the walk skips it and goes on.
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
  // Destruction spreads like the disabled state: one frame after the owner is marked, both
  // attached entities are gone.
  owner->isDestroyEntity(true);
  h.Step();
  EXPECT_FALSE(a->isEnabled());
  EXPECT_FALSE(b->isEnabled());
}

TEST_F(TransformTest, TriggerContactsLastUntilTheNextCleanup) {
  GameEntity* entity = Bound("Test/Plain");
  // One null entry is enough here, since the cleanup is to drop the component whatever its list
  // holds.
  entity->AddTriggerCollision(std::make_shared<std::vector<quarnel::physics::Collider*>>(1, nullptr));
  h.Step();
  EXPECT_FALSE(entity->hasTriggerCollision());
}

TEST_F(TransformTest, SelfSyncAddsOneSourceAndRefusesASecond) {
  // The plain template has no SelfSyncComposer, so the entity starts without a source and gets one
  // through the flag alone.
  GameEntity* late = Bound("Test/Plain", {3, 0, 0});
  EXPECT_FALSE(late->hasSyncPosition());
  late->isSelfSyncPos(true);  // after the view is bound
  h.Step();
  ASSERT_TRUE(late->hasSyncPosition());
  EXPECT_EQ(late->syncPosition()->syncPos->Position(), (Vector3{3, 0, 0}));

  // An entity that already has a source (a character model's, say) cannot take a second one.
  SelfSyncSystem system(contexts());
  GameEntity* owned = Bound("Test/Plain");
  // Borrowed from the other entity as a source that is at hand; comparing the pointer afterwards
  // shows that the refused attempt did not replace it.
  ISyncPos* own = late->syncPosition()->syncPos;
  owned->AddSyncPosition(own);
  owned->isSelfSyncPos(true);
  // Runs this test's own instance directly instead of stepping a frame, so the exception arrives
  // at the expectation.
  EXPECT_THROW(static_cast<quarnel::ecs::IExecuteSystem&>(system).Execute(),
               quarnel::ecs::AlreadyHasComponentError);
  EXPECT_EQ(owned->syncPosition()->syncPos, own);
}

TEST_F(TransformTest, ATriggerRecordsWhatEntersItOnItsLinkedEntity) {
  // Builds a trigger zone at a fixed place. Both zones share it, so the walker enters both at once
  // and they differ only in having a linked entity.
  const auto zone = [](const char* name) -> quarnel::SceneObject& {
    quarnel::SceneObject& o = quarnel::Objects::Create(name);
    o.transform().SetPosition({0, 1, 0});
    auto& box = o.AddComponent<quarnel::physics::BoxCollider>();
    box.size = {3, 2, 3};
    box.isTrigger = true;
    o.AddComponent<TriggerController>();
    return o;
  };
  quarnel::SceneObject& linked = zone("Linked");
  zone("Loose");  // no entity: contacts are dropped
  GameEntity* owner = contexts().game->CreateEntity();
  linked.LinkEntity(owner);
  quarnel::SceneObject& walker = quarnel::Objects::Create("Walker");
  walker.AddComponent<quarnel::physics::CharacterController>().center = {0, 1, 0};
  // A physics step without an ordinary frame after it, because the cleanup of such a frame would
  // drop the contacts before they are read.
  h.StepFixed();
  ASSERT_TRUE(owner->hasTriggerCollision());
  ASSERT_EQ(owner->triggerCollision()->colliders->size(), 1u);
  EXPECT_EQ(&(*owner->triggerCollision()->colliders)[0]->object(), &walker);
}

// The two distances close in on the limit from either side: 0.000009 still counts as equal,
// 0.00002 no longer does.
TEST(SamePositionTest, PointsCloserThanTheEpsilonAreEqual) {
  EXPECT_TRUE(SamePosition({0, 0, 0}, {0, 0, 0.000009f}));
  EXPECT_FALSE(SamePosition({0, 0, 0}, {0, 0, 0.00002f}));
}
