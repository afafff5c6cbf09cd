// Entities, groups and records used again at the sizes they had before cost no allocation, however the
// members come and go in between and however many owners hold an entity at once.
#include <gtest/gtest.h>

#include <array>
#include <functional>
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

// Systems that keep what they were handed, as the game's do, so that the handing over is all they cost.
class HealthSeen final : public ReactiveSystem<TestEntity> {
 public:
  explicit HealthSeen(TestContext& context) : ReactiveSystem(context, M(Health).Added()) {}
  using ReactiveSystem::Execute;
  bool Filter(TestEntity*) override { return true; }
  void Execute(const std::vector<TestEntity*>& entities) override { seen += entities.size(); }
  std::size_t seen = 0;
};

class HealthOrDeadSeen final : public MultiReactiveSystem<TestEntity> {
 public:
  explicit HealthOrDeadSeen(TestContext& context) {
    AddCollector(context.CreateCollector(M(Health)));
    AddCollector(context.CreateCollector(M(Dead)));
  }
  using MultiReactiveSystem::Execute;
  bool Filter(TestEntity*) override { return true; }
  void Execute(const std::vector<TestEntity*>& entities) override { seen += entities.size(); }
  std::size_t seen = 0;
};

struct Peak {
  Peak() { entities.reserve(64); }  // the test's own list allocates nothing on the way

  TestContext context;
  std::vector<TestEntity*> entities;
  std::vector<TestEntity*> kept;  // a caller's buffer, kept from frame to frame
  Group<TestEntity>& positioned = context.GetGroup(M(Position));
  HealthSeen healthSeen{context};
  HealthOrDeadSeen healthOrDeadSeen{context};
  int owner = 0;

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

// What the game does every frame, once at a small number and then at a larger one still within the room the
// context made when it first grew (64 entities): the second time costs no allocation.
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
      {"a flag dropped by more entities than ever",
       [](Peak& p, int n) {
         p.Make(n);
         for (TestEntity* e : p.entities) e->isPlayer(true);
         for (TestEntity* e : p.entities) e->isPlayer(false);
       },
       [](Peak& p) { return p.context.GetComponentPool(Player).size(); }},
      {"a group with more members than ever",
       [](Peak& p, int n) {
         p.Make(n);
         for (TestEntity* e : p.entities) e->AddPosition(1, 2);
       },
       [](Peak& p) { return static_cast<std::size_t>(p.positioned.count()); }},
      {"a kept buffer filled from a group larger than ever",
       [](Peak& p, int n) {
         p.Make(n);
         for (TestEntity* e : p.entities) e->AddPosition(1, 2);
         p.positioned.GetEntities(p.kept);
       },
       [](Peak& p) { return p.kept.size(); }},
      {"collectors and a reactive system handed more than ever",
       [](Peak& p, int n) {
         p.Make(n);
         for (TestEntity* e : p.entities) e->AddHealth(1, 1);
         p.healthSeen.Execute();
       },
       [](Peak& p) { return p.healthSeen.seen; }},
      {"a multi-reactive system handed more than ever",
       [](Peak& p, int n) {
         p.Make(n);
         for (TestEntity* e : p.entities) e->isDead(true);
         p.healthOrDeadSeen.Execute();
       },
       [](Peak& p) { return p.healthOrDeadSeen.seen; }},
  };
  constexpr int kWarm = 10, kHigh = 60;
  for (const PeakCase& c : cases) {
    SCOPED_TRACE(c.what);
    Peak p;
    c.use(p, kWarm);
    p.healthSeen.Execute();
    p.healthOrDeadSeen.Execute();
    p.DestroyAll();
    const std::size_t before = c.result(p);
    const std::uint64_t allocations = quarnel::testing::AllocationCount();
    c.use(p, kHigh);
    EXPECT_EQ(quarnel::testing::AllocationCount() - allocations, 0u);
    EXPECT_GE(c.result(p), before + (kHigh - kWarm));  // it did reach the new high
    p.healthSeen.Execute();
    p.healthOrDeadSeen.Execute();
  }
}

}  // namespace
}  // namespace quarnel::ecs::test
