/*
 * Drives reactive systems by changing entities between passes. Collectors note changes as they
 * happen; Execute() then takes what was noted, asks Filter about the entities and hands those that
 * pass to Execute(entities). The system retains them for the length of that call and releases them
 * afterwards, also when the call throws. The test systems record what they were handed, so the
 * tests can compare order and counts.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include "tests/ecs/TestContext.h"

namespace quarnel::ecs::test {
namespace {

using namespace slot;

class HealthSystem final : public ReactiveSystem<TestEntity> {
 public:
  explicit HealthSystem(TestContext& context) : ReactiveSystem(context, M(Health).Added()) {}
  using ReactiveSystem::Execute;

  bool Filter(TestEntity* e) override { return e->hasHealth() && !e->isDead(); }
  // Declaring this overload hides the base's Execute(), hence the using-declaration above: without
  // it the tests could not start a pass.
  void Execute(const std::vector<TestEntity*>& entities) override {
    ++calls;
    for (TestEntity* e : entities) {
      seen.push_back(e->creationIndex());
      if (onEach) onEach(e);
    }
  }

  // Counts the passes that reached the override, not the calls of Execute(): a pass with nothing
  // left after filtering leaves it unchanged.
  int calls = 0;
  // Written before onEach runs, so an entity whose hook throws is still listed.
  std::vector<int> seen;
  std::function<void(TestEntity*)> onEach;
};

class ReactiveSystemTest : public ::testing::Test {
 protected:
  TestContext context;
};

TEST_F(ReactiveSystemTest, CollectingStartsAtConstructionAndFilterIsAskedWhenTheSystemRuns) {
  HealthSystem system(context);
  TestEntity* a = context.CreateEntity();
  TestEntity* b = context.CreateEntity();
  TestEntity* c = context.CreateEntity();
  a->AddHealth(1, 1);
  b->AddHealth(1, 1);
  c->AddHealth(1, 1);
  b->isDead(true);    // fails the filter by the time the system runs
  c->RemoveHealth();  // no longer matches: still noted, filtered out
  system.Execute();
  // Only a, the first entity created and so index 0, is alive and still has health when the filter
  // is asked.
  EXPECT_EQ(system.seen, (std::vector<int>{0}));
  system.Execute();  // nothing new: Execute(entities) not called
  EXPECT_EQ(system.calls, 1);

  b->ReplaceHealth(2, 2);
  system.Execute();  // noted but filtered out: not called either
  EXPECT_EQ(system.calls, 1);
}

TEST_F(ReactiveSystemTest, KeptEntitiesAreRetainedDuringExecuteAndReleasedAfter) {
  HealthSystem system(context);
  TestEntity* e = context.CreateEntity();
  e->AddHealth(1, 1);
  TestEntity* createdDuringExecute = nullptr;
  system.onEach = [&](TestEntity* x) {
    EXPECT_TRUE(x->IsRetainedBy(&system));
    // Destroyed while the system still holds it, the entity cannot go back for reuse yet, so the
    // CreateEntity below has to give another object.
    x->Destroy();
    createdDuringExecute = context.CreateEntity();  // must not reuse x while it is kept
  };
  system.Execute();
  EXPECT_NE(createdDuringExecute, e);
  EXPECT_EQ(e->retainCount(), 0);
  // The system's release after the pass was the last one, and only then did e become reusable. The
  // entity created in the hook is still live and not counted.
  EXPECT_EQ(context.reusableEntitiesCount(), 1);
}

TEST_F(ReactiveSystemTest, AnExceptionInExecutePropagatesAndStillReleasesWithTheCollectorEmptied) {
  HealthSystem system(context);
  TestEntity* a = context.CreateEntity();
  TestEntity* b = context.CreateEntity();
  a->AddHealth(1, 1);
  b->AddHealth(1, 1);
  system.onEach = [](TestEntity*) { throw std::runtime_error("listener failed"); };
  EXPECT_THROW(system.Execute(), std::runtime_error);
  // A live entity that nobody else holds counts 1, so the system has let go of both; a destroyed
  // one counts 0, as in the test above.
  EXPECT_EQ(a->retainCount(), 1);
  EXPECT_EQ(b->retainCount(), 1);
  system.onEach = nullptr;
  system.Execute();
  EXPECT_EQ(system.seen, (std::vector<int>{0}));  // b's change was lost with the failed pass
}

TEST_F(ReactiveSystemTest, DeactivateStopsAndDropsClearDropsActivateResumes) {
  HealthSystem system(context);
  TestEntity* e = context.CreateEntity();
  e->AddHealth(1, 1);
  system.Clear();
  system.Execute();
  EXPECT_EQ(system.calls, 0);
  system.Deactivate();
  e->ReplaceHealth(2, 2);
  system.Execute();
  // The replacement made while inactive was not noted. After Activate only the change to 3 is,
  // which gives the single call below.
  EXPECT_EQ(system.calls, 0);
  system.Activate();
  e->ReplaceHealth(3, 3);
  system.Execute();
  EXPECT_EQ(system.calls, 1);
}

// Two contexts, one common entity type; a second collector in the first context overlaps with the first.
class DestroyAllSystem final : public MultiReactiveSystem<TestEntity> {
 public:
  // The order of these calls is the order in which the noted entities are merged.
  DestroyAllSystem(TestContext& a, TestContext& b) {
    AddCollector(a.CreateCollector(M(Dead)));
    AddCollector(b.CreateCollector(M(Dead)));
    AddCollector(a.CreateCollector(M(Health)));
  }
  using MultiReactiveSystem::Execute;
  bool Filter(TestEntity* e) override { return e->isEnabled(); }
  void Execute(const std::vector<TestEntity*>& entities) override {
    for (TestEntity* e : entities) {
      // Creation indices start anew in each context, so the context's name is needed to tell A0
      // from B0.
      order.push_back(e->context().name() + std::to_string(e->creationIndex()));
      EXPECT_TRUE(e->IsRetainedBy(this));
      e->Destroy();
    }
  }
  std::vector<std::string> order;
};

TEST(MultiReactiveSystemTest, MergesCollectorsInOrderWithoutDuplicatesAndReleasesAfter) {
  TestContext a("A");
  TestContext b("B");
  auto system = std::make_unique<DestroyAllSystem>(a, b);
  TestEntity* b0 = b.CreateEntity();
  TestEntity* a0 = a.CreateEntity();
  TestEntity* a1 = a.CreateEntity();
  a1->AddHealth(1, 1);
  a1->isDead(true);
  b0->isDead(true);
  a0->AddHealth(1, 1);
  system->Execute();
  // The collectors hold {A1}, {B0} and {A1, A0}. Merged in that order, with the second A1 dropped,
  // they give A1, B0, A0, whatever the order of the changes across contexts.
  EXPECT_EQ(system->order, (std::vector<std::string>{"A1", "B0", "A0"}));
  EXPECT_EQ(a.reusableEntitiesCount(), 2);
  EXPECT_EQ(b.reusableEntitiesCount(), 1);
}

}  // namespace
}  // namespace quarnel::ecs::test
