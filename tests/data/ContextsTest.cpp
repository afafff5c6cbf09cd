/*
 * Checks how a set of contexts is built, indexed and reset. A Contexts object makes its six
 * contexts in a fixed order, and the entity index behind ContextsExtensions::GetEntityWithId
 * follows an entity's Id through add, replace and destroy. Cases that need the whole set build a
 * Contexts of their own, so no entities carry over between them. The last test covers Feature,
 * which runs its systems in the order they were added.
 */
#include <gtest/gtest.h>

#include "data/ContextsRoot.h"
#include "data/Feature.h"
#include "data/generated/Audio/Audio.h"
#include "data/generated/Game/Game.h"
#include "data/generated/Global/Global.h"
#include "data/generated/Input/Input.h"
#include "data/generated/TotalGame/TotalGame.h"
#include "data/generated/Ui/Ui.h"

namespace {

TEST(ContextsTest, SharedInstanceIsMadeOnceAndKept) {
  Contexts& first = Contexts::sharedInstance();
  EXPECT_EQ(&first, &Contexts::sharedInstance());
  EXPECT_EQ(first.game, Contexts::sharedInstance().game);
  EXPECT_EQ(Contexts::Id, "Id");
}

TEST(ContextsTest, AllContextsListsTheSixInCreationOrder) {
  Contexts contexts;
  const std::vector<quarnel::ecs::ContextBase*> expected = {
      contexts.audio, contexts.game, contexts.global, contexts.input, contexts.totalGame, contexts.ui};
  EXPECT_EQ(contexts.allContexts(), expected);
  std::vector<std::string> names;
  for (auto* c : contexts.allContexts()) names.push_back(c->name());
  EXPECT_EQ(names, (std::vector<std::string>{"Audio", "Game", "Global", "Input", "TotalGame", "Ui"}));
}

TEST(ContextsTest, NewGameContextNumbersFromZeroWithItsSlots) {
  GameContext game;
  GameEntity* e = game.CreateEntity();
  EXPECT_EQ(e->creationIndex(), 0);
  EXPECT_EQ(e->totalComponents(), 206);
}

TEST(ContextsTest, EntityIndexFollowsIdThroughReplaceAndDestroy) {
  Contexts contexts;
  GameContext* game = contexts.game;
  EXPECT_EQ(ContextsExtensions::GetEntityWithId(game, 5), nullptr);
  GameEntity* e = game->CreateEntity();
  e->AddId(5);
  EXPECT_EQ(ContextsExtensions::GetEntityWithId(game, 5), e);
  // Replacing 5 with 7 has to drop the old key as well as add the new one, or a search for 5 would
  // still find this entity.
  e->ReplaceId(7);
  EXPECT_EQ(ContextsExtensions::GetEntityWithId(game, 5), nullptr);
  EXPECT_EQ(ContextsExtensions::GetEntityWithId(game, 7), e);

  GameEntity* second = game->CreateEntity();
  // Key 7 is taken, so the add fails; the two checks after it show that second is left without an
  // Id and the index still points at e.
  EXPECT_THROW(second->AddId(7), quarnel::ecs::DuplicateKeyError);
  EXPECT_FALSE(second->hasId());
  EXPECT_EQ(ContextsExtensions::GetEntityWithId(game, 7), e);

  e->Destroy();
  EXPECT_EQ(ContextsExtensions::GetEntityWithId(game, 7), nullptr);
  second->AddId(7);
  EXPECT_EQ(ContextsExtensions::GetEntityWithId(game, 7), second);
}

TEST(ContextsTest, GameContextWithoutTheIndexFails) {
  // A GameContext made directly has no Id index, while the one inside Contexts has. The lookup
  // then throws and does not return nullptr, which stands for an id that no entity holds.
  GameContext bare;
  EXPECT_THROW(ContextsExtensions::GetEntityWithId(&bare, 0), quarnel::ecs::MissingIndexError);
}

TEST(ContextsTest, ResetEmptiesEveryContextAndRestartsNumbering) {
  Contexts contexts;
  contexts.game->CreateEntity()->AddId(1);
  contexts.global->SetMoney(10);
  contexts.ui->CreateEntity();
  contexts.Reset();
  for (auto* c : contexts.allContexts()) EXPECT_EQ(c->count(), 0) << c->name();
  EXPECT_EQ(contexts.game->CreateEntity()->creationIndex(), 0);
  EXPECT_EQ(ContextsExtensions::GetEntityWithId(contexts.game, 1), nullptr);
}

TEST(ContextsTest, ResetFailsWhileAnOutsideOwnerRetainsAnEntity) {
  Contexts contexts;
  GameEntity* e = contexts.game->CreateEntity();
  int owner = 0;
  // The address of owner serves as the holder's identity, and Release is given the same one. Reset
  // throws while the entity is held this way.
  e->Retain(&owner);
  EXPECT_THROW(contexts.game->Reset(), quarnel::ecs::StillRetainedError);
  e->Release(&owner);
}

TEST(FeatureTest, NamedAndUnnamedFeaturesRunTheirSystemsInOrder) {
  struct Step : quarnel::ecs::IExecuteSystem {
    std::vector<int>* log;
    int id;
    Step(std::vector<int>* l, int i) : log(l), id(i) {}
    void Execute() override { log->push_back(id); }
  };
  std::vector<int> log;
  Feature named("Named");
  Feature unnamed;
  for (Feature* f : {&named, &unnamed}) {
    f->Add(std::make_shared<Step>(&log, 1));
    f->Add(std::make_shared<Step>(&log, 2));
    f->Execute();
  }
  EXPECT_EQ(log, (std::vector<int>{1, 2, 1, 2}));
}

}  // namespace
