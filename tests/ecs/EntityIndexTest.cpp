/*
 * Checks a primary index that maps the integer in an Id component to the one entity carrying it.
 * The index follows the group of entities with Id, so adding, replacing, removing and destroying
 * each have to show in the next lookup. It retains the entities it registers, and it refuses a
 * duplicate key before the entity or any listener sees the change. The last tests build an index
 * over entities that already exist, with and without a duplicate among them.
 */
#include <gtest/gtest.h>

#include "tests/ecs/TestContext.h"

namespace quarnel::ecs::test {
namespace {

using namespace slot;
using IdIndex = PrimaryEntityIndex<TestEntity, int>;

// Gives each test a context with the index already registered and no entities yet. The context
// takes over the index through the unique_ptr, so the raw pointer is only valid while the context
// lives.
class EntityIndexTest : public ::testing::Test {
 protected:
  EntityIndexTest() {
    // AddEntityIndex returns a general index reference; the cast brings back the type whose lookup
    // takes an int key.
    index = &static_cast<IdIndex&>(context.AddEntityIndex(std::make_unique<IdIndex>(
        "Id", context.GetGroup(M(Id)),
        [](TestEntity*, IComponent* c) { return static_cast<IdComponent*>(c)->value; })));
  }
  TestContext context;
  IdIndex* index;
};

TEST_F(EntityIndexTest, FollowsAddReplaceAndDestroy) {
  EXPECT_EQ(index->GetEntity(5), nullptr);
  TestEntity* e = context.CreateEntity();
  e->AddId(5);
  EXPECT_EQ(index->GetEntity(5), e);
  EXPECT_TRUE(e->IsRetainedBy(index));
  e->ReplaceId(7);
  // A replace has to drop the old key as well as register the new one, or 5 would still lead to
  // this entity.
  EXPECT_EQ(index->GetEntity(5), nullptr);
  EXPECT_EQ(index->GetEntity(7), e);
  e->Destroy();
  EXPECT_EQ(index->GetEntity(7), nullptr);
  EXPECT_EQ(index->count(), 0);
  EXPECT_EQ(context.reusableEntitiesCount(), 1);  // the index let go
}

TEST_F(EntityIndexTest, RemoveUnregistersAndTheKeyCanBeTakenAgain) {
  TestEntity* a = context.CreateEntity();
  TestEntity* b = context.CreateEntity();
  a->AddId(1);
  a->RemoveId();
  EXPECT_EQ(index->GetEntity(1), nullptr);
  b->AddId(1);
  EXPECT_EQ(index->GetEntity(1), b);
}

TEST_F(EntityIndexTest, ADuplicateKeyIsRefusedBeforeTheChangeAndTheFirstStaysRegistered) {
  TestEntity* first = context.CreateEntity();
  TestEntity* second = context.CreateEntity();
  first->AddId(7);
  auto collector = context.CreateCollector(M(Id));

  try {
    second->AddId(7);
    ADD_FAILURE() << "no error";
  } catch (const DuplicateKeyError& err) {
    // The message has to name the index, the context, the key and both entities, the registered
    // one and the refused one.
    for (const char* part : {"'Id'", "Test", "7", "Entity_0", "Entity_1"})
      EXPECT_NE(err.message().find(part), std::string::npos) << part << " in " << err.message();
  }
  EXPECT_FALSE(second->hasId());
  EXPECT_EQ(index->GetEntity(7), first);
  EXPECT_EQ(collector->count(), 0);  // nothing was raised

  second->AddId(8);
  // A replace is refused in the same way as an add, and the entity keeps its old record with 8 and
  // its entry under that key.
  EXPECT_THROW(second->ReplaceId(7), DuplicateKeyError);
  EXPECT_EQ(second->id_()->value, 8);
  EXPECT_EQ(index->GetEntity(8), second);
  EXPECT_EQ(index->GetEntity(7), first);

  second->ReplaceId(8);  // its own key again is fine
  EXPECT_EQ(index->GetEntity(8), second);
}

TEST_F(EntityIndexTest, AnInPlaceChangeHandedBackMovesTheEntryFromTheRegisteredKey) {
  TestEntity* e = context.CreateEntity();
  e->AddId(3);
  IdComponent* id = e->id_();
  id->value = 4;
  // By now the record reads 4, and 3 is no longer found in it. The index can only drop the old
  // entry if it remembers the key it registered for the entity.
  e->ReplaceComponent(Id, id);
  EXPECT_EQ(index->GetEntity(3), nullptr);
  EXPECT_EQ(index->GetEntity(4), e);
  e->Destroy();
  EXPECT_EQ(index->count(), 0);
}

TEST(EntityIndexSetupTest, RegistersMembersPresentWhenItIsBuiltAndNamesAreUnique) {
  TestContext context;
  TestEntity* e = context.CreateEntity();
  e->AddId(9);
  auto key = [](TestEntity*, IComponent* c) { return static_cast<IdComponent*>(c)->value; };
  auto& index = static_cast<IdIndex&>(
      context.AddEntityIndex(std::make_unique<IdIndex>("Id", context.GetGroup(M(Id)), key)));
  // The entity got its Id before the index existed, so building the index has to read the group's
  // present members.
  EXPECT_EQ(index.GetEntity(9), e);
  EXPECT_EQ(&context.GetEntityIndex("Id"), &index);
  EXPECT_THROW(context.AddEntityIndex(std::make_unique<IdIndex>("Id", context.GetGroup(M(Id)), key)),
               DuplicateIndexError);
  // The refused second index leaves the first one registered and still answering.
  EXPECT_EQ(index.GetEntity(9), e);
  try {
    context.GetEntityIndex("Name");
    ADD_FAILURE() << "no error";
  } catch (const MissingIndexError& err) {
    EXPECT_NE(err.message().find("'Name'"), std::string::npos);
    EXPECT_NE(err.message().find("Test"), std::string::npos);
  }
}

TEST(EntityIndexSetupTest, BuildingOverMembersWithADuplicateKeyFailsAndKeepsNothing) {
  TestContext context;
  TestEntity* a = context.CreateEntity();
  TestEntity* b = context.CreateEntity();
  a->AddId(4);
  b->AddId(4);
  auto key = [](TestEntity*, IComponent* c) { return static_cast<IdComponent*>(c)->value; };
  EXPECT_THROW(IdIndex("Id", context.GetGroup(M(Id)), key), DuplicateKeyError);
  // A count of 1 is the context alone, so the failed constructor released whatever it had retained
  // before it met the duplicate.
  EXPECT_EQ(a->retainCount(), 1);
  EXPECT_EQ(b->retainCount(), 1);
  // If the group still called the index whose construction failed, this replace would reach an
  // object that no longer exists.
  b->ReplaceId(5);  // no index left listening
}

}  // namespace
}  // namespace quarnel::ecs::test
