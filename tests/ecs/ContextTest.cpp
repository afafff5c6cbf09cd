/*
 * Checks the context as the owner of entities, their component slots and their groups. Part of the
 * tests follow Reset and the creation index, including a reset that fails because an entity is
 * still retained. The others create many entities with different entity sizes and slot counts and
 * read every one back, to show that growing the storage neither moves nor mixes up components.
 */
#include <gtest/gtest.h>

#include "tests/ecs/TestContext.h"

namespace quarnel::ecs::test {
namespace {

using namespace slot;

TEST(ContextTest, DescribesItself) {
  TestContext context;
  EXPECT_EQ(context.name(), "Test");
  EXPECT_EQ(context.totalComponents(), Total);
  EXPECT_EQ(context.ComponentName(Health), "Health");
  EXPECT_THROW(Context<TestEntity>(3, 0, ContextInfo{"Bad", TestNames(), {}}), EcsError);
}

TEST(ContextTest, ResetDestroysEverythingAndRestartsTheCreationIndex) {
  TestContext context;
  Group<TestEntity>& g = context.GetGroup(M(Health));
  for (int i = 0; i < 3; ++i) context.CreateEntity()->AddHealth(1, 1);
  context.Reset();
  EXPECT_EQ(context.count(), 0);
  EXPECT_EQ(g.count(), 0);
  // The destroyed entities are kept for reuse, and numbering starts again at 0.
  EXPECT_EQ(context.reusableEntitiesCount(), 3);
  EXPECT_EQ(context.CreateEntity()->creationIndex(), 0);
}

TEST(ContextTest, ResetFailsWhileAnEntityIsStillRetained) {
  TestContext context;
  auto collector = context.CreateCollector(M(Health));
  // The collector retains this entity, while the next one has only the context as owner, so the
  // error has to report exactly 1 retained.
  context.CreateEntity()->AddHealth(1, 1);
  context.CreateEntity();
  try {
    context.Reset();
    ADD_FAILURE() << "no error";
  } catch (const StillRetainedError& err) {
    EXPECT_NE(err.message().find("Test"), std::string::npos);
    EXPECT_NE(err.message().find("1 retained"), std::string::npos) << err.message();
  }
  EXPECT_EQ(context.count(), 0);  // everything was destroyed all the same
  collector->ClearCollectedEntities();
  // With the collector's hold gone the same call succeeds, and both entities count as reusable.
  context.Reset();
  EXPECT_EQ(context.reusableEntitiesCount(), 2);
  EXPECT_EQ(context.CreateEntity()->creationIndex(), 0);
}

TEST(ContextTest, ComponentsAndMembershipSurviveTheStoreGrowing) {
  TestContext context;
  Group<TestEntity>& g = context.GetGroup(AllOf(Health).NoneOf(Dead));
  std::vector<TestEntity*> entities;
  for (int i = 0; i < 300; ++i) {  // several growth steps of the slot storage
    TestEntity* e = context.CreateEntity();
    e->AddHealth(static_cast<float>(i), 0);
    // Indices 0, 3, ..., 297 become dead: 100 of the 300 entities, which leaves 200 in the group.
    if (i % 3 == 0) e->isDead(true);
    entities.push_back(e);
  }
  for (int i = 0; i < 300; ++i) {
    ASSERT_EQ(entities[i]->health()->value, static_cast<float>(i));
    EXPECT_EQ(g.ContainsEntity(entities[i]), i % 3 != 0);
  }
  EXPECT_EQ(g.count(), 200);
  EXPECT_EQ(context.GetGroup(M(Health)).count(), 300);  // a group made after growing
}

// Much larger than the base, so its context lays entity objects further apart and fewer to a chunk.
class WideEntity : public Entity {
 public:
  // Never read: it is there only to make the object large.
  char payload[1500] = {};
};

// Fills the first and last slot of `entities` entities, empties the first again on every other one, and
// checks that each entity reads back exactly its own slots.
template <class TEntity>
void ExpectEachEntityReadsItsOwnSlots(int totalComponents, int entities) {
  Context<TEntity> context(totalComponents, 0, ContextInfo{"Shape", {}, {}});
  const int last = totalComponents - 1;
  std::vector<TEntity*> made;
  for (int i = 0; i < entities; ++i) {
    TEntity* e = context.CreateEntity();
    for (int index : {0, last}) {
      auto* c = e->template CreateComponent<IdComponent>(index);
      // Entity 5 holds 5 in slot 0 and -5 in the last slot, so a read that lands in another
      // entity's slots or at the wrong end shows up as a wrong number.
      c->value = index == 0 ? i : -i;
      e->AddComponent(index, c);
    }
    made.push_back(e);
  }
  // Entities 0, 2, 4, ... lose slot 0 and the odd ones keep it, so neighbours differ and a removal
  // that touched the wrong entity would be noticed.
  for (int i = 0; i < entities; i += 2) made[i]->RemoveComponent(0);
  for (int i = 0; i < entities; ++i) {
    SCOPED_TRACE("entity " + std::to_string(i) + " of a context with " + std::to_string(totalComponents) +
                 " slots");
    ASSERT_EQ(made[i]->HasComponent(0), i % 2 == 1);
    if (i % 2 == 1) {
      ASSERT_EQ(static_cast<IdComponent*>(made[i]->GetComponent(0))->value, i);
    }
    ASSERT_TRUE(made[i]->HasComponent(last));
    ASSERT_EQ(static_cast<IdComponent*>(made[i]->GetComponent(last))->value, -i);
    EXPECT_FALSE(made[i]->HasComponent(1));
    EXPECT_FALSE(made[i]->HasComponent(last - 1));
    // One past the end, asking whether a component exists answers false, while fetching it throws.
    EXPECT_FALSE(made[i]->HasComponent(last + 1));
    EXPECT_THROW(made[i]->GetComponent(last + 1), MissingComponentError);
  }
}

TEST(ContextTest, EachEntityReadsItsOwnSlotsWhateverTheEntitySizeAndSlotCount) {
  ExpectEachEntityReadsItsOwnSlots<TestEntity>(slot::Total, 700);  // several chunks of entities
  ExpectEachEntityReadsItsOwnSlots<TestEntity>(900, 600);          // a chunk head wider than an entity
  ExpectEachEntityReadsItsOwnSlots<WideEntity>(206, 200);          // few entities to a chunk
}

TEST(ContextTest, RefusesMoreSlotsThanItsEntityChunksCanAddress) {
  EXPECT_THROW((Context<TestEntity>(20000, 0, ContextInfo{"Huge", {}, {}})), EcsError);
}

TEST(ContextTest, GetEntitiesListsLiveEntitiesInCreationOrder) {
  TestContext context;
  TestEntity* a = context.CreateEntity();
  TestEntity* b = context.CreateEntity();
  TestEntity* c = context.CreateEntity();
  b->Destroy();
  // The stale null has to be gone afterwards: the buffer is replaced, not appended to.
  std::vector<TestEntity*> buffer{nullptr};
  EXPECT_EQ(context.GetEntities(buffer), (std::vector<TestEntity*>{a, c}));
  EXPECT_TRUE(context.HasEntity(a));
  EXPECT_FALSE(context.HasEntity(b));
}

}  // namespace
}  // namespace quarnel::ecs::test
