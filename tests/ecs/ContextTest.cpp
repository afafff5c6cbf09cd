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
  EXPECT_EQ(context.reusableEntitiesCount(), 3);
  EXPECT_EQ(context.CreateEntity()->creationIndex(), 0);
}

TEST(ContextTest, ResetFailsWhileAnEntityIsStillRetained) {
  TestContext context;
  auto collector = context.CreateCollector(M(Health));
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

TEST(ContextTest, GetEntitiesListsLiveEntitiesInCreationOrder) {
  TestContext context;
  TestEntity* a = context.CreateEntity();
  TestEntity* b = context.CreateEntity();
  TestEntity* c = context.CreateEntity();
  b->Destroy();
  std::vector<TestEntity*> buffer{nullptr};
  EXPECT_EQ(context.GetEntities(buffer), (std::vector<TestEntity*>{a, c}));
  EXPECT_TRUE(context.HasEntity(a));
  EXPECT_FALSE(context.HasEntity(b));
}

}  // namespace
}  // namespace quarnel::ecs::test
