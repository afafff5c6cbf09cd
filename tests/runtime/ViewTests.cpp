// Binding objects to entities, rebinding from the pool, and what the composers add.
#include <gtest/gtest.h>

#include "data/generated/Game/Game.h"
#include "data/generated/Global/Global.h"
#include "data/generated/components/GameCharacterComponents.h"
#include "data/generated/components/GameSceneComponents.h"
#include "data/generated/components/GameWeaponComponents.h"
#include "data/generated/components/GlobalComponents.h"
#include "platform/core/Error.h"
#include "platform/engine/Objects.h"
#include "platform/engine/SceneManager.h"
#include "runtime/roots/GlobalController.h"
#include "runtime/view/EngineView.h"
#include "tests/runtime/RuntimeFixture.h"
#include "tests/support/AllocationCount.h"

using quarnel::Vector3;

// The fixture writes its three templates first and then starts PlayScene, so each test asks a
// running game for views by path. Test/Bullet carries six composers at once, Test/Owner one that
// attaches a Test/Plain, and Test/Flash puts InstaDisablerComposer ahead of ColliderComposer
// because the order in the list matters to its test.
class ViewTest : public RuntimeFixture {
 protected:
  void SetUp() override {
    h.WriteContent("Test/Bullet.json", ViewTemplate(R"([
      {"type": "ColliderComposer", "fields": {"radius": 0.25}},
      {"type": "BulletGenerComposer", "fields": {"hit": "Effects/Hit"}},
      {"type": "AttackStateComposer", "fields": {"attackSpeed": 1.5}},
      {"type": "MeleePointComposer", "fields": {"radius": 2}},
      {"type": "WeaponEffectComposer", "fields": {"effect": "Effects/Muzzle"}},
      {"type": "SelfSyncComposer"}])"));
    h.WriteContent("Test/Owner.json",
                   ViewTemplate(R"([{"type": "AttachComposer", "fields": {"loadString": "Test/Plain"}}])"));
    h.WriteContent("Test/Flash.json",
                   ViewTemplate(R"([{"type": "InstaDisablerComposer"}, {"type": "ColliderComposer"}])"));
    StartIn("PlayScene");
  }
};

// The request alone leaves the entity without an id. One Step creates the object, gives the entity
// its id, position and rotation, and ties both sides together, so the view reports the same id,
// entity, path and place as the entity does.
TEST_F(ViewTest, ARequestIsBoundInThePassThatMadeIt) {
  GameEntity* entity = RequestView("Test/Plain", {3, 0, 4});
  EXPECT_FALSE(entity->hasId());
  h.Step();
  ASSERT_TRUE(entity->hasView());
  IView* view = entity->view()->view;
  EXPECT_TRUE(entity->hasId());
  EXPECT_EQ(view->Id(), entity->id()->value);
  EXPECT_EQ(view->Entity(), entity);
  EXPECT_EQ(view->AssetPath(), "Test/Plain");
  EXPECT_EQ(entity->position()->Value(), (Vector3{3, 0, 4}));
  EXPECT_EQ(view->Position(), (Vector3{3, 0, 4}));
  EXPECT_TRUE(entity->hasRotation());
  EXPECT_TRUE(entity->hasLoadAsset());  // the request stays

  // An entity that already has an id keeps it: 1000 is still there after the binding and is not
  // replaced by a generated number.
  GameEntity* withId = contexts().game->CreateEntity();
  withId->AddId(1000);
  withId->AddLoadAsset("Test/Plain", {}, quarnel::Quaternion::identity(), nullptr);
  h.Step();
  EXPECT_EQ(withId->id()->value, 1000);
}

// The failing request is made first and the good one second, in the same pass. The failure is
// logged as an exception that names the path, and the second request still gets its view, so an
// error in one binding must not end the loop over the others.
TEST_F(ViewTest, AMissingResourceFailsItsOwnRequestOnly) {
  GameEntity* missing = RequestView("Test/DoesNotExist", {});
  GameEntity* plain = RequestView("Test/Plain", {1, 0, 0});
  h.Step();
  EXPECT_FALSE(missing->hasView());
  EXPECT_TRUE(h.Logged(quarnel::LogType::Exception, "Test/DoesNotExist"));
  ASSERT_TRUE(plain->hasView());
  EXPECT_EQ(plain->view()->view->AssetPath(), "Test/Plain");
}

TEST_F(ViewTest, ComposersAddTheirComponents) {
  GameEntity* entity = contexts().game->CreateEntity();
  // The entity already holds this component when the composer runs, so the composer has to replace
  // the value. "old" must give way to "Effects/Hit" without an error for a component added twice.
  entity->AddBulletGener("old");
  entity->AddLoadAsset("Test/Bullet", {}, quarnel::Quaternion::identity(), nullptr);
  h.Step();
  ASSERT_TRUE(entity->hasView());
  EXPECT_FLOAT_EQ(entity->collider()->radius, 0.25f);
  // The template sets the radius alone, so -1 is the mask that a composer without a layerMask
  // field hands on.
  EXPECT_EQ(entity->collider()->layerMask, -1);
  EXPECT_EQ(entity->bulletGener()->hit, "Effects/Hit");
  EXPECT_FLOAT_EQ(entity->attackAnimState()->defaultAnimSpeed, 1.5f);
  EXPECT_FLOAT_EQ(entity->meleeAttackPoint()->radius, 2.0f);
  // The pointers are compared, not the positions: the attack point has to be the bound object's
  // own transform, so that it moves along with the object.
  EXPECT_EQ(entity->meleeAttackPoint()->t, &entity->view()->view->Go()->transform());
  EXPECT_EQ(entity->weaponEffect()->effect, "Effects/Muzzle");
  EXPECT_TRUE(entity->isSelfSyncPos());
  h.Step();  // "Transform" ran before the binding: the self-sync system takes it up in the next pass
  EXPECT_TRUE(entity->hasSyncPosition());
}

// Destroying the first entity frees its object, and the next request for the same path takes that
// very object instead of a new one. The object must come back active, point to the second entity
// and run its composers again, which the collider on the second entity shows.
TEST_F(ViewTest, AFreedObjectIsBoundAgainToTheNextEntityOnly) {
  GameEntity* first = RequestView("Test/Bullet");
  h.Step();
  // The object's address is kept here because the view can no longer be reached through the first
  // entity once that is destroyed.
  quarnel::SceneObject* object = first->view()->view->Go();
  first->isDestroyEntity(true);
  h.Step();
  ASSERT_FALSE(first->isEnabled());
  GameEntity* second = RequestView("Test/Bullet", {1, 0, 0});
  h.Step();
  ASSERT_TRUE(second->hasView());
  EXPECT_EQ(second->view()->view->Go(), object);
  EXPECT_EQ(second->view()->view->Entity(), second);
  EXPECT_TRUE(second->hasCollider());
  EXPECT_TRUE(object->activeSelf());
}

// One view is bound to a and then to b without a release in between, as can happen when an object
// changes hands before the old entity's event arrives. OnDestroyEntity has to compare its argument
// with the current entity: for a it does nothing, for b it drops the link. Without that comparison
// a late event would cut off the new owner.
TEST_F(ViewTest, AnOldEntitysDestroyEventLeavesTheNewBindingAlone) {
  auto& object = *quarnel::Objects::Instantiate("Test/Plain");
  auto* view = object.GetComponent<EngineView>();
  GameEntity* a = contexts().game->CreateEntity();
  // InitView is called directly here, with no load request before it, so the test supplies the ids
  // itself.
  a->AddId(1);
  view->InitView(contexts(), handBound, a, "x");
  GameEntity* b = contexts().game->CreateEntity();
  b->AddId(2);
  view->InitView(contexts(), handBound, b, "x");
  object.LinkEntity(b);
  view->OnDestroyEntity(a);
  EXPECT_TRUE(object.hasEntityLink());
  view->OnDestroyEntity(b);
  EXPECT_FALSE(object.hasEntityLink());
}

// Each round binds an owner, reads the id of its single attachment, lets that attachment bind, and
// then destroys the owner. Three rounds let the composer run again on an object used before: an id
// left over from an earlier round would make the list longer than one or repeat the previous id.
TEST_F(ViewTest, AnAttachComposerMakesOneAttachmentPerBinding) {
  std::vector<int> attachments;
  for (int i = 0; i < 3; ++i) {
    GameEntity* owner = RequestView("Test/Owner", {2, 0, 2});
    h.Step();
    ASSERT_TRUE(owner->hasAttachEntities());
    ASSERT_EQ(owner->attachEntities()->entities->size(), 1u);
    const int id = owner->attachEntities()->entities->front();
    GameEntity* attached = ContextsExtensions::GetEntityWithId(contexts().game, id);
    ASSERT_NE(attached, nullptr);
    // The attachment is an entity with a request of its own, so it gets another pass to bind
    // before its view is checked. Its position is the owner's (2, 0, 2).
    h.Step();
    EXPECT_TRUE(attached->hasView());
    EXPECT_EQ(attached->position()->Value(), (Vector3{2, 0, 2}));
    attachments.push_back(id);
    owner->isDestroyEntity(true);
    h.Step();
    EXPECT_FALSE(attached->isEnabled());  // destroyed with its owner
  }
  EXPECT_NE(attachments[0], attachments[1]);
  EXPECT_NE(attachments[1], attachments[2]);
}

// InstaDisablerComposer comes first in the template and marks the entity for destruction, yet
// ColliderComposer after it still has to find an entity it can add to. The destruction therefore
// has to wait until the binding is done, though it still falls within the same Step.
TEST_F(ViewTest, InstaDisablerStillLetsTheOtherComposersRun) {
  GameEntity* entity = RequestView("Test/Flash");
  h.Step();
  EXPECT_FALSE(entity->isEnabled());  // bound, then destroyed in the same frame
  EXPECT_FALSE(h.Logged(quarnel::LogType::Exception, "Collider"));
}

TEST_F(ViewTest, AnEmptyComposerSlotStopsTheBinding) {
  // The second reference names a component that the object does not have, so the slot resolves to
  // null while the first one is valid.
  h.WriteContent("Test/Broken.json", R"({"kind": "template", "root": {"name": "Broken", "components": [
    {"type": "EngineView", "fields": {"entityComposer": ["#ColliderComposer", "#InstaDisablerComposer"]}},
    {"type": "ColliderComposer"}]}})");
  auto& object = *quarnel::Objects::Instantiate("Test/Broken");
  GameEntity* entity = contexts().game->CreateEntity();
  entity->AddId(5);
  try {
    object.GetComponent<EngineView>()->InitView(contexts(), handBound, entity, "Test/Broken");
    FAIL() << "no error";
  } catch (const quarnel::Error& e) {
    EXPECT_EQ(e.message(), "Broken has Null entity composer");
  }
  // The binding is not rolled back when it throws. What was done before the empty slot stays,
  // namely the position and the collider from slot one, while the asset path is still empty
  // although "Test/Broken" was passed in. Code that catches this error must expect a half-filled
  // entity.
  EXPECT_TRUE(entity->hasPosition());
  EXPECT_TRUE(entity->hasCollider());
  EXPECT_EQ(object.GetComponent<EngineView>()->AssetPath(), "");
}

TEST_F(ViewTest, IdsKeepGrowingAcrossScenes) {
  GameEntity* before = RequestView("Test/Plain");
  h.Step();
  // The number is copied out now, so the comparison after the scene change does not depend on the
  // old entity still existing.
  const int first = before->id()->value;
  // Asking for the scene that is already running still goes through a full change, which is what
  // the id counter has to survive. If it started over, the new id could equal one handed out
  // before.
  contexts().global->ReplaceLoadedScene("PlayScene", LoadedSceneComponent::ETypeScene::Loading);
  ASSERT_TRUE(StepUntilSceneChangeEnds());
  GameEntity* after = RequestView("Test/Plain");
  h.Step();
  EXPECT_GT(after->id()->value, first);
}

// This fixture skips the templates and the PlayScene start of ViewTest, because its test loads a
// scene of its own.
class SceneViewTest : public RuntimeFixture {};

// No load request is involved: ViewInitializer binds the view that its field refers to while the
// scene loads. The entity still gets a generated id of zero or more, but there is no path to
// record, so AssetPath stays empty.
TEST_F(SceneViewTest, AViewPlacedInASceneGetsTheNextIdAndNoPath) {
  h.WriteContent("Scenes/Placed.json", R"({"kind": "scene", "objects": [
    {"name": "Crate", "components": [
      {"type": "EngineView"}, {"type": "ViewInitializer", "fields": {"view": "Crate#EngineView"}}]}]})");
  ASSERT_TRUE(h.LoadScene("Placed"));
  auto* view = quarnel::Objects::FindOfType<EngineView>();
  ASSERT_NE(view, nullptr);
  ASSERT_NE(view->Entity(), nullptr);
  EXPECT_EQ(view->AssetPath(), "");
  EXPECT_EQ(view->Id(), view->Entity()->id()->value);
  EXPECT_GE(view->Id(), 0);
}

// Here the object goes first, not the entity. The entity must survive and lose its view component,
// since keeping it would leave a pointer to a destroyed object.
TEST_F(ViewTest, AnObjectDestroyedByTheEngineLeavesItsEntityWithoutAView) {
  GameEntity* entity = RequestView("Test/Plain");
  h.Step();
  quarnel::SceneObject* object = entity->view()->view->Go();
  object->LinkEntity(entity);
  quarnel::Objects::Destroy(*object);
  h.Step();
  EXPECT_TRUE(entity->isEnabled());
  EXPECT_FALSE(entity->hasView());
}

// A pre-warm request is a plain entity with a path and a count. After one pass the pool holds a
// list under that path with 15 objects, all inactive, so they stay out of the scene until a
// request takes one.
TEST_F(ViewTest, APreWarmRequestFillsThePool) {
  contexts().game->CreateEntity()->AddPoolObj("Test/Plain", 15);
  h.Step();
  ASSERT_EQ(contexts().game->pool()->poolObjs->count("Test/Plain"), 1u);
  const auto& list = *contexts().game->pool()->poolObjs->at("Test/Plain");
  EXPECT_EQ(list.size(), 15u);
  for (const auto* object : list) EXPECT_FALSE(object->activeSelf());
}

// The records a bound view listens through are made with the views, so binding every readied view at once,
// more than ever before, makes none.
TEST_F(ViewTest, ViewsReadiedByThePoolBindAllAtOnceWithoutMakingListenerRecords) {
  constexpr int kViews = 15;
  contexts().game->CreateEntity()->AddPoolObj("Test/Plain", kViews);
  h.Step();
  constexpr int kSlot = GameComponentsLookup::GameDestroyEntityListener;
  // The count is taken after the pre-warm and before any request. It may exceed 15, since other
  // views can have records too, so the later check is that it has not moved.
  const std::size_t made = contexts().game->recordsMade(kSlot);
  EXPECT_GE(made, static_cast<std::size_t>(kViews));
  std::vector<GameEntity*> bound;
  for (int i = 0; i < kViews; ++i) bound.push_back(RequestView("Test/Plain"));
  h.Step();
  EXPECT_EQ(contexts().game->recordsMade(kSlot), made);
  for (GameEntity* entity : bound) {
    ASSERT_TRUE(entity->hasView());
    ASSERT_TRUE(entity->hasGameDestroyEntityListener());
    const auto& listeners = *entity->gameDestroyEntityListener()->value;
    ASSERT_EQ(listeners.size(), 1u);
    // The listener is stored as a pointer to its listener base, which can differ in address from
    // the IView base of the same object. Going down to EngineView and up again makes the two
    // pointers comparable.
    EXPECT_EQ(static_cast<IView*>(static_cast<EngineView*>(listeners.front())), entity->view()->view);
  }
}

// Entities keep their load request for life, so binding every readied view at once, more than ever before,
// takes records made with the views, with room for the longest path the pools keep.
TEST_F(ViewTest, ViewsReadiedByThePoolTakeLoadRequestsMadeAhead) {
  constexpr int kViews = 15;
  const std::string shortPath = "Test/Plain";
  // At 36 characters against 10 for the short path, this one is meant to need heap room in a
  // string, so a record without reserved room would show up as an allocation.
  const std::string longPath = "Test/AViewWithAPathPastTheInlineRoom";
  h.WriteContent(longPath + ".json", ViewTemplate("[]"));
  for (const std::string& path : {longPath, shortPath})
    contexts().game->CreateEntity()->AddPoolObj(path, kViews);
  h.Step();
  constexpr int kSlot = GameComponentsLookup::LoadAsset;
  const std::size_t made = contexts().game->recordsMade(kSlot);
  std::vector<GameEntity*> requesters;
  // The entities are made before the allocation count is read, so that creating them does not add
  // to it.
  for (int i = 0; i < kViews; ++i) requesters.push_back(contexts().game->CreateEntity());
  // A short request first, taken back, so that only the records' path room is left to count.
  for (GameEntity* entity : requesters) {
    entity->AddLoadAsset(shortPath, {}, quarnel::Quaternion::identity(), nullptr);
    entity->RemoveLoadAsset();
  }
  // The measured stretch holds nothing but the long requests. The Step that binds them comes after
  // the check, because this test makes no claim about what binding allocates.
  const std::uint64_t before = quarnel::testing::AllocationCount();
  for (GameEntity* entity : requesters)
    entity->AddLoadAsset(longPath, {}, quarnel::Quaternion::identity(), nullptr);
  EXPECT_EQ(quarnel::testing::AllocationCount() - before, 0u);
  h.Step();
  // Binding all 15 must not have made further records either, so the number is still the one read
  // after the pre-warm.
  EXPECT_EQ(contexts().game->recordsMade(kSlot), made);
  for (GameEntity* entity : requesters) EXPECT_TRUE(entity->hasView());
}
