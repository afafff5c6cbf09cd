/*
 * Checks how a Collector gathers the entities whose group events it listens to. The tests change
 * entities of a small test context, then compare the collector's count, order and ownership of
 * entities with what those changes should have raised. A noted entity stays retained until the
 * collector is cleared or deactivated, so several tests also look at retain counts and at whether
 * a destroyed entity can be reused.
 */
#include <gtest/gtest.h>

#include "tests/ecs/TestContext.h"

namespace quarnel::ecs::test {
namespace {

using namespace slot;

// Turns the collected entities into creation indices, so that a test can compare both content and
// order with plain numbers.
std::vector<int> Collected(const Collector<TestEntity>& c) {
  std::vector<int> out;
  for (TestEntity* e : c.collectedEntities()) out.push_back(e->creationIndex());
  return out;
}

class CollectorTest : public ::testing::Test {
 protected:
  TestContext context;
};

TEST_F(CollectorTest, EventsCollectedByEachKind) {
  // Each row: what an entity that has Health goes through, and whether each kind of collector notes it.
  struct Case {
    const char* what;
    void (*change)(TestEntity*);
    bool added, removed, addedOrRemoved;
  };
  // Replacing raises removed and then added, even for equal values or the same record, which is
  // why all three kinds note those rows. Writing to a field raises nothing, and Id is not part of
  // the watched matcher.
  const Case cases[] = {
      {"add", [](TestEntity* e) { e->AddPosition(0, 0); }, true, false, true},
      {"replace", [](TestEntity* e) { e->ReplaceHealth(1, 1); }, true, true, true},
      {"replace with equal values", [](TestEntity* e) { e->ReplaceHealth(5, 5); }, true, true, true},
      {"same record handed back", [](TestEntity* e) { e->ReplaceComponent(Health, e->health()); }, true, true,
       true},
      {"remove", [](TestEntity* e) { e->RemoveHealth(); }, false, true, true},
      {"destroy", [](TestEntity* e) { e->Destroy(); }, false, true, true},
      {"change in place", [](TestEntity* e) { e->health()->value = 3; }, false, false, false},
      {"other component", [](TestEntity* e) { e->AddId(1); }, false, false, false},
  };
  const Matcher watched = AllOf(Health, Position);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TestEntity* e = context.CreateEntity();
    e->AddHealth(5, 5);
    // The "add" row starts without Position so that its own change completes the match; the other
    // rows start as members.
    if (std::string(c.what) != "add") e->AddPosition(0, 0);
    // The collectors are made after the setup, so the events of building the entity do not count.
    auto added = context.CreateCollector({watched.Added()});
    auto removed = context.CreateCollector({watched.Removed()});
    auto both = context.CreateCollector({watched.AddedOrRemoved()});
    c.change(e);
    EXPECT_EQ(added->count(), c.added ? 1 : 0);
    EXPECT_EQ(removed->count(), c.removed ? 1 : 0);
    EXPECT_EQ(both->count(), c.addedOrRemoved ? 1 : 0);
    // The "destroy" row has already disabled its entity, and a second Destroy would throw.
    if (e->isEnabled()) e->Destroy();
  }
}

TEST_F(CollectorTest, NotesEachEntityOnceInOrderOfFirstNotingAndRetainsUntilCleared) {
  auto collector = context.CreateCollector(M(Health));
  TestEntity* a = context.CreateEntity();
  TestEntity* b = context.CreateEntity();
  b->AddHealth(1, 1);
  a->AddHealth(1, 1);
  b->ReplaceHealth(2, 2);
  a->ReplaceHealth(2, 2);
  // b has creation index 1 but gained Health first, so the order is 1, 0. The later replaces
  // neither move an entity nor note it twice.
  EXPECT_EQ(Collected(*collector), (std::vector<int>{1, 0}));
  EXPECT_TRUE(a->IsRetainedBy(collector.get()));

  collector->ClearCollectedEntities();
  EXPECT_EQ(collector->count(), 0);
  EXPECT_FALSE(a->IsRetainedBy(collector.get()));
  a->ReplaceHealth(3, 3);
  // Clearing does not stop the collector: the next event notes the entity afresh.
  EXPECT_EQ(Collected(*collector), (std::vector<int>{0}));
}

TEST_F(CollectorTest, KeepsEntitiesThatNoLongerMatchAndDestroyedOnesAreNotReusedUntilCleared) {
  auto collector = context.CreateCollector(M(Health));
  TestEntity* e = context.CreateEntity();
  e->AddHealth(1, 1);
  e->RemoveHealth();
  EXPECT_EQ(collector->count(), 1);
  e->Destroy();
  EXPECT_EQ(collector->count(), 1);
  EXPECT_EQ(context.retainedEntitiesCount(), 1);
  // The collector still owns the destroyed entity, so the context has to hand out another object.
  EXPECT_NE(context.CreateEntity(), e);
  collector->ClearCollectedEntities();
  EXPECT_EQ(context.CreateEntity(), e);
}

TEST_F(CollectorTest, CollectsOverSeveralGroupsOnce) {
  // One entity sets off all three triggers here and is still listed once.
  auto collector = context.CreateCollector({M(Health).Added(), M(Position).Added(), M(Health).Removed()});
  TestEntity* e = context.CreateEntity();
  e->AddHealth(1, 1);
  e->AddPosition(0, 0);
  e->RemoveHealth();
  TestEntity* f = context.CreateEntity();
  f->AddPosition(0, 0);
  EXPECT_EQ(Collected(*collector), (std::vector<int>{0, 1}));
}

TEST_F(CollectorTest, DeactivateStopsCollectingAndDropsActivateResumes) {
  auto collector = context.CreateCollector(M(Health));
  TestEntity* e = context.CreateEntity();
  e->AddHealth(1, 1);
  collector->Deactivate();
  EXPECT_EQ(collector->count(), 0);
  // Only the context still owns the entity, so deactivating released the collector's hold.
  EXPECT_EQ(e->retainCount(), 1);
  e->ReplaceHealth(2, 2);
  EXPECT_EQ(collector->count(), 0);
  collector->Activate();
  collector->Activate();  // idempotent: one note per event
  e->ReplaceHealth(3, 3);
  EXPECT_EQ(collector->count(), 1);
}

TEST(CollectorSetupTest, RefusesGroupsOfTwoContexts) {
  TestContext a("A");
  TestContext b("B");
  // The matchers are equal, but the two groups belong to different contexts, and that alone is
  // refused.
  EXPECT_THROW(Collector<TestEntity>({{&a.GetGroup(M(Health)), GroupEvent::Added},
                                      {&b.GetGroup(M(Health)), GroupEvent::Added}}),
               EcsError);
}

}  // namespace
}  // namespace quarnel::ecs::test
