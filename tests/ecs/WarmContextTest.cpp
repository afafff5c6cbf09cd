// A context that has held a number of entities serves them again in any mix of components, groups,
// collectors, flags and record pools without allocating.
#include <gtest/gtest.h>

#include <vector>

#include "tests/ecs/TestContext.h"
#include "tests/support/AllocationCount.h"

namespace quarnel::ecs::test {
namespace {

using namespace slot;

class CountingSystem final : public ReactiveSystem<TestEntity> {
 public:
  CountingSystem(TestContext& context, int index) : ReactiveSystem(context, M(index).Added()) {}
  using ReactiveSystem::Execute;
  bool Filter(TestEntity*) override { return true; }
  void Execute(const std::vector<TestEntity*>& entities) override {
    seen += static_cast<int>(entities.size());
  }
  int seen = 0;
};

constexpr int kEntities = 40;

class WarmContextTest : public ::testing::Test {
 protected:
  // Every entity gets Position, and from `first` on every `step`th one Health and the Player flag; the
  // health group is iterated and the systems run; then all of them lose everything again.
  void Round(int first, int step) {
    for (TestEntity* e : entities) e->AddPosition(1, 2);
    positions.Execute();
    for (int i = first; i < kEntities; i += step) {
      entities[i]->AddHealth(10, 10);
      entities[i]->isPlayer(true);
    }
    for (TestEntity* e : withHealth.GetEntities()) e->ReplaceHealth(5, 10);
    healths.Execute();
    // Out of order, so that the groups hold holes.
    for (int i = 0; i < kEntities; i += 2) entities[i]->RemovePosition();
    for (int i = 1; i < kEntities; i += 2) entities[i]->RemovePosition();
    for (TestEntity* e : entities)
      if (e->hasHealth()) {
        e->RemoveHealth();
        e->isPlayer(false);
      }
  }

  TestContext context;
  CountingSystem positions{context, Position};
  CountingSystem healths{context, Health};
  Group<TestEntity>& withHealth = context.GetGroup(M(Health));
  std::vector<TestEntity*> entities;
};

TEST_F(WarmContextTest, EveryEntityInAGroupThatHeldOnlySomeOfThemCostsNoAllocation) {
  context.GetGroup(M(Player));
  for (int i = 0; i < kEntities; ++i) entities.push_back(context.CreateEntity());
  Round(0, 3);  // a third of them with health: the groups, pools and buffers at their first size
  const std::uint64_t before = quarnel::testing::AllocationCount();
  Round(0, 1);  // all of them
  Round(1, 2);
  EXPECT_EQ(quarnel::testing::AllocationCount() - before, 0u);
  EXPECT_EQ(healths.seen, (kEntities / 3 + 1) + kEntities + kEntities / 2);
  EXPECT_EQ(positions.seen, 3 * kEntities);
}

}  // namespace
}  // namespace quarnel::ecs::test
