// Entities, groups and records used again at the sizes they had before cost no allocation, however the
// members come and go in between and however many owners hold an entity at once.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "platform/ecs/ReactiveSystem.h"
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
  std::size_t mostDead = 0;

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
      {"a flag held and dropped by more entities at once than ever",
       [](Peak& p, int n) {
         p.Make(n);
         for (TestEntity* e : p.entities) e->isDead(true);
         p.mostDead = static_cast<std::size_t>(
             std::count_if(p.entities.begin(), p.entities.end(), [](TestEntity* e) { return e->isDead(); }));
         for (TestEntity* e : p.entities) e->isDead(false);
       },
       [](Peak& p) { return p.mostDead; }},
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

TEST(WarmContextPeakTest, AFlagsPoolKeepsItsSharedRecordOnce) {
  Peak p;
  p.Make(30);
  for (TestEntity* e : p.entities) e->isDead(true);
  for (TestEntity* e : p.entities) e->isDead(false);
  EXPECT_EQ(p.context.GetComponentPool(Dead).size(), 1u);
  p.entities.front()->isDead(true);
  EXPECT_TRUE(p.entities.front()->isDead());
  EXPECT_TRUE(p.context.GetComponentPool(Dead).empty());
}

// A group's members are some of the context's entities: once it outgrows its first room it takes room for as
// many as the context has ids, so later it holds every entity without growing again.
TEST(WarmContextPeakTest, AGroupThatOutgrowsItsFirstRoomMakesRoomForEveryEntity) {
  Peak p;
  p.Make(200);
  for (TestEntity* e : p.entities) e->AddPosition(1, 2);  // the records, made before the group is
  for (TestEntity* e : p.entities) e->RemovePosition();
  Group<TestEntity>& positioned = p.context.GetGroup(M(Position));
  p.entities[0]->AddPosition(1, 2);
  const std::size_t firstRoom = positioned.room();
  ASSERT_LT(firstRoom, p.entities.size() / 2);
  for (std::size_t i = 1; i <= firstRoom; ++i) p.entities[i]->AddPosition(1, 2);  // one more than it holds
  for (TestEntity* e : p.entities)
    if (e->hasPosition()) e->RemovePosition();
  const std::uint64_t before = quarnel::testing::AllocationCount();
  for (TestEntity* e : p.entities) e->AddPosition(3, 4);
  EXPECT_EQ(quarnel::testing::AllocationCount() - before, 0u);
  EXPECT_EQ(positioned.count(), 200);
}

// A context whose room is hardly more than a group's first room gives its groups all of it at once.
TEST(WarmContextPeakTest, AGroupOfASmallContextTakesTheWholeRoomWithItsFirstMember) {
  Peak p;
  p.Make(10);
  Group<TestEntity>& positioned = p.context.GetGroup(M(Position));
  p.entities[0]->AddPosition(1, 2);
  EXPECT_EQ(positioned.room(), p.context.capacity());
}

TEST(WarmContextPeakTest, RecordsMadeAheadServeTheAddsThatFollow) {
  Peak p;
  p.Make(20);
  for (int i = 0; i < 20; ++i) p.context.MakePooledRecord<HealthComponent>(Health);
  EXPECT_EQ(p.context.recordsMade(Health), 20u);
  EXPECT_EQ(p.context.GetComponentPool(Health).size(), 20u);
  const std::uint64_t before = quarnel::testing::AllocationCount();
  for (TestEntity* e : p.entities) e->AddHealth(5, 10);
  EXPECT_EQ(quarnel::testing::AllocationCount() - before, 0u);
  EXPECT_EQ(p.context.recordsMade(Health), 20u);
  EXPECT_EQ(p.entities.back()->health()->value, 5);
}

class PositionSeen final : public ReactiveSystem<TestEntity> {
 public:
  explicit PositionSeen(TestContext& context) : ReactiveSystem(context, M(Position).Added()) {}
  using ReactiveSystem::Execute;
  bool Filter(TestEntity*) override { return true; }
  void Execute(const std::vector<TestEntity*>& entities) override { seen = entities.size(); }
  std::size_t seen = 0;
};

struct Follower {
  Follower() {
    entities.reserve(100);
    for (int i = 0; i < 100; ++i) entities.push_back(context.CreateEntity());
  }

  TestContext context;
  Group<TestEntity>& positioned = context.GetGroup(M(Position));
  std::vector<TestEntity*> entities;
  std::vector<TestEntity*> kept;  // a caller's buffer, kept from pass to pass
  std::unique_ptr<Collector<TestEntity>> collector;
  std::unique_ptr<PositionSeen> system;

  void PositionTheFirst(int n) {
    for (TestEntity* e : entities) {
      if (e->hasPosition()) e->RemovePosition();
    }
    for (int i = 0; i < n; ++i) entities[i]->AddPosition(1, 2);
  }
};

struct FollowerCase {
  const char* what;
  std::function<void(Follower&)> watch;        // makes the list's owner before the entities come
  std::function<std::size_t(Follower&)> pass;  // returns the entities the list held
};

// Lists that copy or note a group's members take the group's room the first time they grow, so a later,
// larger pass grows them only when the group itself had to grow.
TEST(WarmContextPeakTest, ListsThatFollowAGroupGrowOnlyWithIt) {
  const FollowerCase cases[] = {
      {"a kept buffer filled from the group", [](Follower&) {},
       [](Follower& f) { return f.positioned.GetEntities(f.kept).size(); }},
      {"a collector noting the entities that entered",
       [](Follower& f) { f.collector = f.context.CreateCollector(M(Position)); },
       [](Follower& f) {
         const auto noted = static_cast<std::size_t>(f.collector->count());
         f.collector->ClearCollectedEntities();
         return noted;
       }},
      {"a reactive system's buffer",
       [](Follower& f) { f.system = std::make_unique<PositionSeen>(f.context); },
       [](Follower& f) {
         f.system->Execute();
         return f.system->seen;
       }},
  };
  for (const FollowerCase& c : cases) {
    SCOPED_TRACE(c.what);
    Follower f;
    c.watch(f);
    f.PositionTheFirst(3);
    c.pass(f);
    const std::size_t room = f.positioned.room();
    ASSERT_GT(room, 3u);
    const std::uint64_t before = quarnel::testing::AllocationCount();
    f.PositionTheFirst(static_cast<int>(room));  // as many members as the group holds without growing
    const std::size_t held = c.pass(f);
    EXPECT_EQ(quarnel::testing::AllocationCount() - before, 0u);
    EXPECT_EQ(held, room);
  }
}

}  // namespace
}  // namespace quarnel::ecs::test
