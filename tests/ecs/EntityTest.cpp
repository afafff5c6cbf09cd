/*
 * Checks the life of a single entity: adding, replacing and removing components, the errors for
 * calls it refuses, and its destruction and reuse. Removed component records go to a pool per slot
 * in the context and are taken from there again, so many tests compare record addresses and pool
 * sizes. Ownership is counted by owner: an entity goes back for reuse only after it is destroyed
 * and its last owner has released it. Handles are checked against that reuse, since the same
 * object may later stand for another entity.
 */
#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "tests/ecs/TestContext.h"

namespace quarnel::ecs::test {
namespace {

// The test framework builds a new fixture for each test, so creation indices start at 0 and pools
// start empty every time.
class EntityTest : public ::testing::Test {
 protected:
  TestContext context;
};

TEST_F(EntityTest, CreatedEntitiesAreEnabledEmptyAndNumberedFromTheStartIndex) {
  TestEntity* a = context.CreateEntity();
  TestEntity* b = context.CreateEntity();
  EXPECT_TRUE(a->isEnabled());
  EXPECT_EQ(a->creationIndex(), 0);
  EXPECT_EQ(b->creationIndex(), 1);
  EXPECT_EQ(a->totalComponents(), slot::Total);
  for (int i = 0; i < slot::Total; ++i) EXPECT_FALSE(a->HasComponent(i));
  EXPECT_EQ(a->retainCount(), 1);  // the context
  EXPECT_TRUE(a->IsRetainedBy(&context));
  EXPECT_EQ(context.count(), 2);
}

TEST_F(EntityTest, AddGetReplaceRemove) {
  TestEntity* e = context.CreateEntity();
  e->AddHealth(3, 10);
  ASSERT_TRUE(e->hasHealth());
  EXPECT_EQ(e->health()->value, 3);
  EXPECT_EQ(e->health()->maxValue, 10);
  e->ReplaceHealth(4, 10);
  EXPECT_EQ(e->health()->value, 4);
  e->RemoveHealth();
  EXPECT_FALSE(e->hasHealth());
  e->ReplaceHealth(5, 5);  // replace on an empty slot adds
  EXPECT_EQ(e->health()->value, 5);
  EXPECT_EQ(e->componentCount(), 1);
}

TEST_F(EntityTest, RefusalsHaveTheirKindAndNameContextComponentAndEntity) {
  TestEntity* e = context.CreateEntity();
  e->AddHealth(1, 1);
  // This is the second entity, with creation index 1, which is why the "destroy twice" row looks
  // for Entity_1.
  TestEntity* dead = context.CreateEntity();
  dead->Destroy();

  struct Case {
    const char* what;
    std::function<void()> call;
    std::function<bool(const EcsError&)> isKind;
    std::string mentions;
  };
  // Builds a check for one error class. The null pointer passed in only carries the type and is
  // never followed; dynamic_cast also accepts classes derived from it.
  auto is = [](auto* tag) {
    using T = std::remove_pointer_t<decltype(tag)>;
    return [](const EcsError& err) { return dynamic_cast<const T*>(&err) != nullptr; };
  };
  const Case cases[] = {
      {"add twice", [&] { e->AddHealth(2, 2); }, is((AlreadyHasComponentError*)nullptr), "Health"},
      {"get empty", [&] { e->position(); }, is((MissingComponentError*)nullptr), "Position"},
      {"remove empty", [&] { e->RemovePosition(); }, is((MissingComponentError*)nullptr), "Position"},
      {"add destroyed", [&] { dead->AddHealth(1, 1); }, is((DestroyedEntityError*)nullptr), "Health"},
      {"replace destroyed", [&] { dead->ReplaceHealth(1, 1); }, is((DestroyedEntityError*)nullptr), "Health"},
      {"remove destroyed", [&] { dead->RemoveComponent(slot::Health); }, is((DestroyedEntityError*)nullptr),
       "Health"},
      {"flag on destroyed", [&] { dead->isPlayer(true); }, is((DestroyedEntityError*)nullptr), "Player"},
      {"destroy twice", [&] { dead->Destroy(); }, is((DestroyedEntityError*)nullptr), "Entity_1"},
      {"slot out of range", [&] { e->AddComponent(slot::Total, &TestEntity::sharedDead); },
       [](const EcsError&) { return true; }, "#6"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    try {
      c.call();
      ADD_FAILURE() << "no error";
    } catch (const EcsError& err) {
      EXPECT_TRUE(c.isKind(err)) << err.what();
      EXPECT_NE(err.message().find(c.mentions), std::string::npos) << err.message();
      EXPECT_NE(err.message().find("(Test)"), std::string::npos) << err.message();
      EXPECT_FALSE(err.hint().empty());
      // what() is the message, a line break and the hint, so code that prints only what() still
      // shows both.
      EXPECT_EQ(std::string(err.what()), err.message() + "\n" + err.hint());
    }
  }
  EXPECT_EQ(e->health()->value, 1);  // the refused add changed nothing
}

TEST_F(EntityTest, RemovedRecordGoesToThePoolAndIsReusedByAnyEntityWithItsOldValues) {
  TestEntity* a = context.CreateEntity();
  TestEntity* b = context.CreateEntity();
  a->AddHealth(7, 9);
  HealthComponent* record = a->health();
  a->RemoveHealth();
  ASSERT_EQ(context.GetComponentPool(slot::Health).size(), 1u);
  // Creating a component takes the pooled record but does not put it in the entity's slot: b gets
  // the very record a gave up, and the pool is empty afterwards.
  EXPECT_EQ(b->CreateComponent<HealthComponent>(slot::Health), record);
  EXPECT_EQ(record->value, 7);  // fields as last used until the accessor overwrites them
  EXPECT_TRUE(context.GetComponentPool(slot::Health).empty());
}

TEST_F(EntityTest, ReplaceInstallsTheNewRecordAndPoolsTheOldOneButNotTheSameRecord) {
  TestEntity* e = context.CreateEntity();
  e->AddHealth(1, 1);
  HealthComponent* first = e->health();
  e->ReplaceHealth(2, 2);
  // The new values go into another record, so a pointer taken before the replace now points into
  // the pool and no longer at the entity's component.
  EXPECT_NE(e->health(), first);
  ASSERT_EQ(context.GetComponentPool(slot::Health).size(), 1u);
  EXPECT_EQ(context.GetComponentPool(slot::Health).back(), first);

  HealthComponent* current = e->health();
  current->value = 50;  // changed in place, handed back
  // Pooling a record that stays in the slot would let another entity pick it up and share it. The
  // pool therefore still holds only the first record.
  e->ReplaceComponent(slot::Health, current);
  EXPECT_EQ(e->health(), current);
  EXPECT_EQ(context.GetComponentPool(slot::Health).size(), 1u);
}

TEST_F(EntityTest, WarmPoolsMakeNoNewRecords) {
  TestEntity* e = context.CreateEntity();
  e->AddHealth(0, 0);
  e->ReplaceHealth(0, 0);  // two records exist now: one in the slot, one in the pool
  // The pool has to hold a record here, since back() on an empty vector is undefined.
  std::set<IComponent*> known{e->health(), context.GetComponentPool(slot::Health).back()};
  for (int i = 0; i < 100; ++i) {
    // The replace takes the pooled record and pools the one from the slot. The remove then leaves
    // both in the pool and the add takes one back, so the two records go round without a third.
    e->ReplaceHealth(static_cast<float>(i), 0);
    EXPECT_TRUE(known.count(e->health()));
    e->RemoveHealth();
    e->AddHealth(1, 1);
    EXPECT_TRUE(known.count(e->health()));
  }
}

TEST_F(EntityTest, FlagUsesPoolTopElseTheSharedInstanceAndIgnoresTheCurrentState) {
  TestEntity* a = context.CreateEntity();
  TestEntity* b = context.CreateEntity();
  // The pool is empty, so both entities get the same shared instance; a flag has no fields that
  // could differ between them.
  a->isPlayer(true);
  b->isPlayer(true);
  EXPECT_EQ(a->GetComponent(slot::Player), &TestEntity::sharedPlayer);
  EXPECT_EQ(b->GetComponent(slot::Player), &TestEntity::sharedPlayer);
  a->isPlayer(false);
  b->isPlayer(false);
  // Both entities gave back the same instance. Pooling it twice would leave a second copy of the
  // pointer behind after the next take.
  EXPECT_EQ(context.GetComponentPool(slot::Player).size(), 1u);  // the shared instance, once
  a->isPlayer(true);
  EXPECT_EQ(a->GetComponent(slot::Player), &TestEntity::sharedPlayer);
  EXPECT_TRUE(context.GetComponentPool(slot::Player).empty());

  // At this point a is a player and b is not, so the two calls below ask for the state each
  // already has and must raise no event.
  auto collector = context.CreateCollector({M(slot::Player).AddedOrRemoved()});
  a->isPlayer(true);   // already set
  b->isPlayer(false);  // already clear
  EXPECT_EQ(collector->count(), 0);
}

TEST_F(EntityTest, DestroyRemovesEveryComponentAndTheEntityIsReusedOnceUnowned) {
  TestEntity* e = context.CreateEntity();
  e->AddHealth(1, 1);
  e->AddPosition(1, 2);
  e->isPlayer(true);
  EntityHandle<TestEntity> handle(e);
  ASSERT_TRUE(handle.alive());

  // The fixture acts as a second owner, which keeps the destroyed entity from being reused until
  // the matching Release.
  e->Retain(this);
  e->Destroy();
  EXPECT_FALSE(e->isEnabled());
  EXPECT_EQ(e->componentCount(), 0);
  EXPECT_FALSE(handle.alive());
  EXPECT_EQ(handle.get(), nullptr);
  EXPECT_EQ(context.count(), 0);
  // The entity has left the live count but waits among the retained ones, while its components are
  // already back in their pools.
  EXPECT_EQ(context.retainedEntitiesCount(), 1);
  EXPECT_EQ(context.GetComponentPool(slot::Health).size(), 1u);
  EXPECT_EQ(context.GetComponentPool(slot::Position).size(), 1u);

  TestEntity* other = context.CreateEntity();
  EXPECT_NE(other, e);  // still retained: not reused
  e->Release(this);
  EXPECT_EQ(context.retainedEntitiesCount(), 0);
  EXPECT_EQ(context.reusableEntitiesCount(), 1);

  TestEntity* reused = context.CreateEntity();
  EXPECT_EQ(reused, e);
  EXPECT_TRUE(reused->isEnabled());
  // The numbers are never given twice without a reset: e had 0, other had 1, so the reused object
  // gets 2.
  EXPECT_EQ(reused->creationIndex(), 2);
  EXPECT_EQ(reused->componentCount(), 0);
  EXPECT_FALSE(handle.alive());  // the handle named the earlier entity
  EXPECT_TRUE(EntityHandle<TestEntity>(reused).alive());
}

TEST_F(EntityTest, AHandleTellsAReusedEntityEvenWhenResetRestartedTheCreationIndex) {
  TestEntity* e = context.CreateEntity();
  EntityHandle<TestEntity> handle(e);
  // The handle holds no ownership, so it does not make the reset fail.
  context.Reset();
  TestEntity* again = context.CreateEntity();
  ASSERT_EQ(again, e);
  ASSERT_EQ(again->creationIndex(), 0);  // same object, same creation index
  // Object address and creation index are both the same as before, so the handle has to tell the
  // two lives apart by something else.
  EXPECT_FALSE(handle.alive());
  EXPECT_FALSE(EntityHandle<TestEntity>(nullptr).alive());
}

TEST_F(EntityTest, OwnerTrackingRefusesDoubleRetainForeignReleaseAndLosingTheLastOwnerWhileEnabled) {
  TestEntity* e = context.CreateEntity();
  // Owners are told apart by address alone, so a local int will do as one.
  int owner = 0;
  e->Retain(&owner);
  EXPECT_THROW(e->Retain(&owner), AlreadyRetainedError);
  EXPECT_EQ(e->retainCount(), 2);
  int stranger = 0;
  EXPECT_THROW(e->Release(&stranger), NotRetainedError);
  e->Release(&owner);
  // The context is the last owner and the entity is still enabled. The release is refused and the
  // count stays at 1, as otherwise a live entity would have no owner.
  EXPECT_THROW(e->Release(&context), ReleasedWhileEnabledError);
  EXPECT_EQ(e->retainCount(), 1);
}

}  // namespace
}  // namespace quarnel::ecs::test
