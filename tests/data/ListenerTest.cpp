#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "data/ContextsRoot.h"
#include "data/generated/Game/Game.h"
#include "tests/support/AllocationCount.h"

namespace {

struct HealthListener : IGameHealthListener {
  void OnHealth(GameEntity*, float, float) override {}
};

struct ActivatedListener : IAIActivatedListener {
  void OnAIActivated(GameEntity*) override {}
};

class ListenerTest : public ::testing::Test {
 protected:
  Contexts contexts;
  GameEntity* entity = contexts.game->CreateEntity();
  HealthListener l, m;
};

TEST_F(ListenerTest, AddingKeepsOneListObjectAndAppendsDuplicates) {
  ActivatedListener a, b;
  entity->AddAIActivatedListener(&a);
  ASSERT_TRUE(entity->hasAIActivatedListener());
  const auto list = entity->aIActivatedListener()->value;
  entity->AddAIActivatedListener(&b);
  entity->AddAIActivatedListener(&a);
  EXPECT_EQ(entity->aIActivatedListener()->value, list);
  EXPECT_EQ(*list, (std::vector<IAIActivatedListener*>{&a, &b, &a}));
}

TEST_F(ListenerTest, RemovingTakesOutOneOccurrence) {
  entity->AddGameHealthListener(&l);
  entity->AddGameHealthListener(&l);
  entity->RemoveGameHealthListener(&l);
  ASSERT_TRUE(entity->hasGameHealthListener());
  EXPECT_EQ(*entity->gameHealthListener()->value, std::vector<IGameHealthListener*>{&l});
}

TEST_F(ListenerTest, RemovingTheLastListenerRemovesTheListUnlessAskedToKeepIt) {
  struct Case {
    bool removeWhenEmpty;
    bool keepsList;
  };
  for (Case c : {Case{true, false}, Case{false, true}}) {
    SCOPED_TRACE(c.removeWhenEmpty);
    GameEntity* e = contexts.game->CreateEntity();
    e->AddGameHealthListener(&l);
    e->RemoveGameHealthListener(&l, c.removeWhenEmpty);
    EXPECT_EQ(e->hasGameHealthListener(), c.keepsList);
    if (c.keepsList) {
      EXPECT_TRUE(e->gameHealthListener()->value->empty());
    }
  }
}

TEST_F(ListenerTest, RemovingAnAbsentListenerStillReplacesTheList) {
  entity->AddGameHealthListener(&l);
  auto collector = contexts.game->CreateCollector(GameMatcher::GameHealthListener());
  entity->RemoveGameHealthListener(&m);
  EXPECT_EQ(collector->count(), 1);
  EXPECT_EQ(*entity->gameHealthListener()->value, std::vector<IGameHealthListener*>{&l});
}

// Lists left in pooled records are reused by later entities: they must start empty, and a list that
// someone still holds is never handed to another entity.
TEST_F(ListenerTest, ANewEntityGetsAnEmptyListOfItsOwn) {
  struct Case {
    const char* name;
    bool holdOldList;
    bool destroy;  // else the component is removed
  };
  for (Case c : {Case{"removed", false, false}, Case{"destroyed", false, true}, Case{"held", true, true}}) {
    SCOPED_TRACE(c.name);
    GameEntity* first = contexts.game->CreateEntity();
    first->AddGameHealthListener(&l);
    std::shared_ptr<std::vector<IGameHealthListener*>> held;
    if (c.holdOldList) held = first->gameHealthListener()->value;
    if (c.destroy)
      first->Destroy();
    else
      first->RemoveGameHealthListener();
    GameEntity* second = contexts.game->CreateEntity();
    second->AddGameHealthListener(&m);
    EXPECT_EQ(*second->gameHealthListener()->value, std::vector<IGameHealthListener*>{&m});
    if (held) {
      EXPECT_NE(second->gameHealthListener()->value, held);
      EXPECT_EQ(*held, std::vector<IGameHealthListener*>{&l});
    }
    second->Destroy();
  }
}

// A listener made ahead of use (a pooled view) joins the list of a record used before, as a view binding
// its next entity does, without allocating.
TEST_F(ListenerTest, AListenerMadeAheadJoinsAReusedListWithoutAllocating) {
  entity->AddGameHealthListener(&l);
  entity->RemoveGameHealthListener();  // the record, with its list, goes back to the pool
  HealthListener fresh;
  GameEntity* next = contexts.game->CreateEntity();
  const std::uint64_t before = quarnel::testing::AllocationCount();
  next->AddGameHealthListener(&fresh);
  EXPECT_EQ(quarnel::testing::AllocationCount() - before, 0u);
  EXPECT_EQ(*next->gameHealthListener()->value, std::vector<IGameHealthListener*>{&fresh});
}

TEST_F(ListenerTest, ListFormsFailLikeAnyDataComponent) {
  EXPECT_THROW(entity->RemoveGameHealthListener(&l), quarnel::ecs::MissingComponentError);
  entity->AddGameHealthListener(&l);
  EXPECT_THROW(entity->AddGameHealthListener(std::make_shared<std::vector<IGameHealthListener*>>()),
               quarnel::ecs::AlreadyHasComponentError);
}

TEST_F(ListenerTest, ADestroyedListenerLeavesEveryListItJoined) {
  GameEntity* other = contexts.game->CreateEntity();
  std::optional<HealthListener> gone;
  gone.emplace();
  entity->AddGameHealthListener(&l);
  entity->AddGameHealthListener(&*gone);
  entity->AddGameHealthListener(&*gone);
  other->AddGameHealthListener(&*gone);
  gone.reset();
  EXPECT_EQ(*entity->gameHealthListener()->value, std::vector<IGameHealthListener*>{&l});
  EXPECT_TRUE(other->gameHealthListener()->value->empty());
}

// A listener forgets the lists it is no longer in when it joins another; one it joins again is left once
// more when the listener goes.
TEST_F(ListenerTest, ALeftAndRejoinedListIsLeftOnDestruction) {
  GameEntity* other = contexts.game->CreateEntity();
  std::optional<HealthListener> gone;
  gone.emplace();
  entity->AddGameHealthListener(&l);
  entity->AddGameHealthListener(&*gone);
  entity->RemoveGameHealthListener(&*gone);
  other->AddGameHealthListener(&*gone);
  entity->AddGameHealthListener(&*gone);
  gone.reset();
  EXPECT_EQ(*entity->gameHealthListener()->value, std::vector<IGameHealthListener*>{&l});
  EXPECT_TRUE(other->gameHealthListener()->value->empty());
}

// A listener does not keep alive the lists of contexts that are gone, and when it goes it skips them
// and still leaves the lists that remain.
TEST_F(ListenerTest, AListenerMayOutliveTheContextsItJoined) {
  std::optional<HealthListener> survivor;
  survivor.emplace();
  std::weak_ptr<std::vector<IGameHealthListener*>> goneList;
  {
    Contexts shortLived;
    GameEntity* shortLivedEntity = shortLived.game->CreateEntity();
    shortLivedEntity->AddGameHealthListener(&*survivor);
    goneList = shortLivedEntity->gameHealthListener()->value;
    entity->AddGameHealthListener(&l);
    entity->AddGameHealthListener(&*survivor);
  }
  EXPECT_TRUE(goneList.expired()) << "the listener holds no share of a list it joined";
  survivor.reset();
  EXPECT_EQ(*entity->gameHealthListener()->value, std::vector<IGameHealthListener*>{&l});
}

}  // namespace
