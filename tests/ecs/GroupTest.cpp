/*
 * Checks that a group always holds exactly the entities its matcher accepts and that it reports
 * each change to its observers. The tests change components step by step and look at membership,
 * order and the logged events after the changes. Order matters throughout: members are listed in
 * the order they entered, and a list taken for iteration does not change while entities enter or
 * leave. The observer tests pin down the exact sequence of events, including the changes that must
 * raise none.
 */
#include <gtest/gtest.h>

#include "tests/ecs/TestContext.h"

namespace quarnel::ecs::test {
namespace {

using namespace slot;

class GroupTest : public ::testing::Test {
 protected:
  // Reads the group in its own order as creation indices, so entering order can be compared with
  // plain numbers.
  std::vector<int> Order(Group<TestEntity>& group) {
    std::vector<int> order;
    for (TestEntity* e : group.GetEntities()) order.push_back(e->creationIndex());
    return order;
  }
  TestContext context;
};

TEST_F(GroupTest, EqualMatchersShareOneGroupThatIsKeptCurrent) {
  Group<TestEntity>& g = context.GetGroup(AllOf(Health, Position));
  // The order of the parts and the nesting of matchers make no difference: both spellings lead to
  // the same group object.
  EXPECT_EQ(&g, &context.GetGroup(AllOf(M(Position), M(Health))));
  EXPECT_NE(&g, &context.GetGroup(AnyOf(Health, Position)));

  TestEntity* e = context.CreateEntity();
  e->AddHealth(1, 1);
  EXPECT_EQ(g.count(), 0);
  e->AddPosition(0, 0);
  EXPECT_TRUE(g.ContainsEntity(e));
  e->RemoveHealth();
  EXPECT_FALSE(g.ContainsEntity(e));
  e->AddHealth(1, 1);
  e->Destroy();
  EXPECT_EQ(g.count(), 0);
}

TEST_F(GroupTest, MembershipFollowsEveryPartOfTheMatcher) {
  // Membership needs Position, at least one of Health and Id, and no Dead.
  Group<TestEntity>& g = context.GetGroup(AllOf(Position).AnyOf(Health, Id).NoneOf(Dead));
  TestEntity* e = context.CreateEntity();
  struct Step {
    const char* what;
    void (*change)(TestEntity*);
    bool member;
  };
  // The steps build on one another, since one entity goes through all of them. Moving or dropping
  // a row changes what the later ones expect.
  const Step steps[] = {
      {"any-of without all-of", [](TestEntity* x) { x->AddHealth(1, 1); }, false},
      {"all-of completes", [](TestEntity* x) { x->AddPosition(0, 0); }, true},
      {"second any-of", [](TestEntity* x) { x->AddId(1); }, true},
      {"one any-of left", [](TestEntity* x) { x->RemoveHealth(); }, true},
      {"none-of arrives", [](TestEntity* x) { x->isDead(true); }, false},
      {"replace while out", [](TestEntity* x) { x->ReplaceId(2); }, false},
      {"none-of goes", [](TestEntity* x) { x->isDead(false); }, true},
      {"last any-of goes", [](TestEntity* x) { x->RemoveId(); }, false},
      {"any-of back", [](TestEntity* x) { x->AddHealth(1, 1); }, true},
      {"all-of goes", [](TestEntity* x) { x->RemovePosition(); }, false},
  };
  for (const Step& step : steps) {
    step.change(e);
    EXPECT_EQ(g.ContainsEntity(e), step.member) << step.what;
    EXPECT_EQ(g.count(), step.member ? 1 : 0) << step.what;
  }
}

TEST_F(GroupTest, GroupMadeLaterHoldsTheMatchingEntitiesInCreationOrder) {
  for (int i = 0; i < 5; ++i) {
    TestEntity* e = context.CreateEntity();
    if (i != 2) e->AddHealth(1, 1);
  }
  // Entity 2 never got Health. The group is made after the entities, so it has to find the others
  // by itself.
  EXPECT_EQ(Order(context.GetGroup(M(Health))), (std::vector<int>{0, 1, 3, 4}));
}

TEST_F(GroupTest, OrderIsOrderOfEnteringAndStableUnderRemoval) {
  Group<TestEntity>& g = context.GetGroup(M(Health));
  std::vector<TestEntity*> es;
  for (int i = 0; i < 40; ++i) es.push_back(context.CreateEntity());
  for (int i : {3, 1, 4, 0, 5, 9, 2, 6}) es[i]->AddHealth(1, 1);
  es[4]->RemoveHealth();
  es[1]->RemoveHealth();
  es[4]->AddHealth(1, 1);
  // From 3, 1, 4, 0, 5, 9, 2, 6 the removals take out 4 and 1 without moving the rest, and 4 goes
  // to the end when it enters again.
  EXPECT_EQ(Order(g), (std::vector<int>{3, 0, 5, 9, 2, 6, 4}));

  // Enough churn to compact the holes several times.
  for (int i = 10; i < 40; ++i) es[i]->AddHealth(1, 1);
  // Removes 10, 13, ..., 37, which is 10 of the 30 just added.
  for (int i = 10; i < 40; i += 3) es[i]->RemoveHealth();
  es[3]->RemoveHealth();
  // With 3 gone, six of the earlier members stay in front, followed by the 20 survivors from 10
  // upwards: 26 in all.
  std::vector<int> expected{0, 5, 9, 2, 6, 4};
  for (int i = 10; i < 40; ++i)
    if ((i - 10) % 3 != 0) expected.push_back(i);
  EXPECT_EQ(Order(g), expected);
  EXPECT_EQ(g.count(), static_cast<int>(expected.size()));
}

TEST_F(GroupTest, SnapshotStaysValidWhileTheIteratedEntitiesChange) {
  Group<TestEntity>& g = context.GetGroup(M(Health));
  for (int i = 0; i < 6; ++i) context.CreateEntity()->AddHealth(static_cast<float>(i), 0);

  std::vector<int> seen;
  for (TestEntity* e : g.GetEntities()) {
    seen.push_back(e->creationIndex());
    e->RemoveHealth();  // leaves the group mid-iteration
    if (seen.size() == 2) {
      TestEntity* late = context.CreateEntity();
      late->AddHealth(0, 0);  // enters mid-iteration: not in this snapshot
      std::vector<int> inner;
      for (TestEntity* x : g.GetEntities()) inner.push_back(x->creationIndex());
      // Entities 0 and 1 have left and 6 has entered, so a list taken now differs from the one the
      // outer loop still walks.
      EXPECT_EQ(inner, (std::vector<int>{2, 3, 4, 5, 6}));
    }
  }
  // The outer loop visits all six original members although each leaves as it is visited, and
  // never meets the late one.
  EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 3, 4, 5}));
  EXPECT_EQ(Order(g), (std::vector<int>{6}));
}

TEST_F(GroupTest, GetEntitiesIntoBufferClearsItFirst) {
  Group<TestEntity>& g = context.GetGroup(M(Health));
  TestEntity* e = context.CreateEntity();
  e->AddHealth(1, 1);
  std::vector<TestEntity*> buffer{nullptr, nullptr, nullptr};
  // Three stale nulls go in and only the one member comes out.
  EXPECT_EQ(g.GetEntities(buffer), (std::vector<TestEntity*>{e}));
}

TEST_F(GroupTest, SingleEntityIsNoneOneOrAnError) {
  Group<TestEntity>& g = context.GetGroup(M(Player));
  EXPECT_EQ(g.GetSingleEntity(), nullptr);
  TestEntity* a = context.CreateEntity();
  a->isPlayer(true);
  EXPECT_EQ(g.GetSingleEntity(), a);
  // From the second member on there is no single entity, and the call throws instead of picking
  // one.
  context.CreateEntity()->isPlayer(true);
  try {
    g.GetSingleEntity();
    ADD_FAILURE() << "no error";
  } catch (const SingleEntityError& err) {
    // The matcher appears in its written-out form, where a single component reads as an AllOf of
    // one.
    EXPECT_NE(err.message().find("AllOf(Player)"), std::string::npos) << err.message();
    EXPECT_NE(err.message().find("Test"), std::string::npos);
    EXPECT_NE(err.message().find("found 2"), std::string::npos);
  }
}

TEST_F(GroupTest, ReplaceOnAMemberRaisesRemovedAddedUpdatedAndInPlaceChangesRaiseNothing) {
  Group<TestEntity>& g = context.GetGroup(AllOf(Health).NoneOf(Dead));
  EventLog log;
  g.Subscribe(&log, GroupEvent::AddedOrRemoved);
  // Updated events have their own subscription; the AddedOrRemoved one above does not bring them.
  g.SubscribeUpdated(&log);

  TestEntity* e = context.CreateEntity();
  e->AddHealth(1, 1);
  e->ReplaceHealth(2, 2);
  e->ReplaceComponent(Health, e->health());  // same record handed back
  e->health()->value = 9;                    // in place, not handed back
  e->isDead(true);                           // leaves through none-of
  e->ReplaceHealth(3, 3);                    // not a member: nothing
  e->isDead(false);                          // enters again
  // The add gives one event, and each of the two replaces gives removed, added and updated. Dead
  // arriving and going gives one each, logged under Dead because that component caused the change.
  // That makes 1 + 3 + 3 + 2 = 9 entries.
  EXPECT_EQ(log.events,
            (std::vector<std::string>{"+0:Health", "-0:Health", "+0:Health", "~0:Health", "-0:Health",
                                      "+0:Health", "~0:Health", "-0:Dead", "+0:Dead"}));
  // The log is local and goes before the fixture's context does, so the group must stop pointing
  // at it first.
  g.Unsubscribe(&log);
}

TEST_F(GroupTest, ADestroyedEntityNeverReentersANoneOfGroupWhileItsComponentsGo) {
  // Position (slot 0) goes before Name (slot 3): with Position gone the entity would match for a moment.
  Group<TestEntity>& g = context.GetGroup(AllOf(Name).NoneOf(Position));
  EventLog log;
  g.Subscribe(&log, GroupEvent::AddedOrRemoved);
  TestEntity* e = context.CreateEntity();
  // Position is added before Name, so the entity does not match at any time while it is built and
  // the log stays empty up to the Destroy.
  e->AddPosition(0, 0);
  auto* name = e->CreateComponent<NameComponent>(Name);
  e->AddComponent(Name, name);
  e->Destroy();
  EXPECT_TRUE(log.events.empty());
  g.Unsubscribe(&log);
}

TEST_F(GroupTest, MatcherOutsideTheContextIsRefused) {
  // Total is one past the last valid slot, so it is the smallest index that has to be refused.
  EXPECT_THROW(context.GetGroup(AllOf(Total)), EcsError);
}

}  // namespace
}  // namespace quarnel::ecs::test
