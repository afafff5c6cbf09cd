// Entities, groups and records used again at the sizes they had before cost no allocation, however the
// members come and go in between and however many owners hold an entity at once.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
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

struct Peak {
  Peak() { entities.reserve(64); }  // the test's own list allocates nothing on the way

  TestContext context;
  std::vector<TestEntity*> entities;
  std::unique_ptr<Collector<TestEntity>> named = context.CreateCollector(M(Name));
  int owner = 0;
  std::uint32_t highestNoted = 0;

  void Make(int n) {
    for (int i = 0; i < n; ++i) entities.push_back(context.CreateEntity());
  }
  void DestroyAll() {
    context.DestroyAllEntities();
    entities.clear();
  }
};

struct PeakCase {
  const char* what;
  std::function<void(Peak&, int)> use;  // n entities made and used
  std::function<std::size_t(Peak&)> result;
};

// Entities made and used once at a small number and then at a larger one still within the room the context
// made when it first grew (64 entities): the second time costs no allocation.
TEST(WarmContextPeakTest, ANewHighOfEntitiesWithinTheContextsRoomCostsNoAllocation) {
  const PeakCase cases[] = {
      {"more live entities than ever", [](Peak& p, int n) { p.Make(n); },
       [](Peak& p) { return static_cast<std::size_t>(p.context.count()); }},
      {"entity objects retained for the first time",
       [](Peak& p, int n) {
         p.Make(n);
         for (TestEntity* e : p.entities) e->Retain(&p.owner);
         for (TestEntity* e : p.entities) e->Release(&p.owner);
       },
       [](Peak& p) { return p.entities.size(); }},
      {"records of a component given back more than ever",
       [](Peak& p, int n) {
         p.Make(n);
         for (TestEntity* e : p.entities) e->AddHealth(1, 1);
         for (TestEntity* e : p.entities) e->RemoveHealth();
       },
       [](Peak& p) { return p.context.GetComponentPool(Health).size(); }},
      {"a collector noting an entity of a higher id than ever",
       [](Peak& p, int n) {
         p.Make(n);
         TestEntity* last = p.entities.back();
         last->AddComponent(Name, last->CreateComponent<NameComponent>(Name));
         p.highestNoted = p.named->collected().front()->entityId();
         p.named->ClearCollectedEntities();
       },
       [](Peak& p) { return static_cast<std::size_t>(p.highestNoted) + 1; }},
  };
  constexpr int kWarm = 10, kHigh = 60;
  for (const PeakCase& c : cases) {
    SCOPED_TRACE(c.what);
    Peak p;
    c.use(p, kWarm);
    p.DestroyAll();
    const std::size_t before = c.result(p);
    const std::uint64_t allocations = quarnel::testing::AllocationCount();
    c.use(p, kHigh);
    EXPECT_EQ(quarnel::testing::AllocationCount() - allocations, 0u);
    EXPECT_GE(c.result(p), before + (kHigh - kWarm));  // it did reach the new high
  }
}

}  // namespace
}  // namespace quarnel::ecs::test
