#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "data/Contexts.h"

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

TEST_F(ListenerTest, AListenerMayOutliveTheContextsItJoined) {
  HealthListener survivor;
  {
    Contexts shortLived;
    shortLived.game->CreateEntity()->AddGameHealthListener(&survivor);
  }
  SUCCEED();  // its destruction finds no list left to leave
}

}  // namespace
