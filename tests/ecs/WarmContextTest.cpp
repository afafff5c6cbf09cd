// Entities, groups and records used again at the sizes they had before cost no allocation, however the
// members come and go in between and however many owners hold an entity at once.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "tests/ecs/TestContext.h"
#include "tests/support/AllocationCount.h"

namespace quarnel::ecs::test {
namespace {

using namespace slot;

constexpr int kEntities = 40;

class WarmContextTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (int i = 0; i < kEntities; ++i) entities.push_back(context.CreateEntity());
  }

  TestContext context;
  Group<TestEntity>& positioned = context.GetGroup(M(Position));
  std::vector<TestEntity*> entities;
};

TEST_F(WarmContextTest, AnEntityRetainedOnceTakesManyOwnersLaterWithoutAllocating) {
  std::array<int, 12> owners{};  // collectors and systems, as far as the entity can tell
  TestEntity* e = entities.front();
  e->Retain(&owners[0]);
  e->Release(&owners[0]);
  const std::uint64_t before = quarnel::testing::AllocationCount();
  for (int& owner : owners) e->Retain(&owner);
  for (int& owner : owners) e->Release(&owner);
  EXPECT_EQ(quarnel::testing::AllocationCount() - before, 0u);
}

TEST_F(WarmContextTest, MembersLeavingAndComingBackAndRecordsMadeFromTheirSlabCostNoAllocation) {
  // First use: every entity positioned, half of them with health.
  for (TestEntity* e : entities) e->AddPosition(1, 2);
  for (int i = 0; i < kEntities / 2; ++i) entities[i]->AddHealth(10, 10);
  for (TestEntity* e : positioned.GetEntities()) e->ReplacePosition(3, 4);
  for (TestEntity* e : entities) {
    e->RemovePosition();
    if (e->hasHealth()) e->RemoveHealth();
  }

  const std::uint64_t before = quarnel::testing::AllocationCount();
  for (TestEntity* e : entities) e->AddPosition(1, 2);
  // A tenth at a time leaves the group and comes back: holes pile up at the front while the members stay.
  for (int start = 0; start < kEntities; start += kEntities / 10) {
    for (int i = start; i < start + kEntities / 10; ++i) entities[i]->RemovePosition();
    for (int i = start; i < start + kEntities / 10; ++i) entities[i]->AddPosition(5, 6);
  }
  for (TestEntity* e : positioned.GetEntities()) e->ReplacePosition(3, 4);
  // More health records than ever, all from the slab the first ones came from.
  for (int i = 0; i < kEntities * 3 / 4; ++i) entities[i]->AddHealth(10, 10);
  EXPECT_EQ(quarnel::testing::AllocationCount() - before, 0u);
  EXPECT_EQ(positioned.count(), kEntities);
  EXPECT_EQ(context.GetGroup(M(Health)).count(), kEntities * 3 / 4);
}

}  // namespace
}  // namespace quarnel::ecs::test
