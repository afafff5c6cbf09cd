/*
 * Checks the context-level calls for components meant to sit on one entity at a time: setting,
 * replacing, removing and reading them, and the errors they raise when the state does not fit.
 * Each test starts from a fresh Contexts held by the fixture. The tests act through a context,
 * then inspect the holding entity or a group's count to see what became of it. The last test adds
 * through entities instead, where a duplicate only shows up on reading.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "data/ContextsRoot.h"
#include "data/generated/Audio/Audio.h"
#include "data/generated/Game/Game.h"
#include "data/generated/Global/Global.h"
#include "data/generated/Input/Input.h"
#include "data/generated/Ui/Ui.h"
#include "data/generated/components/GameArenaComponents.h"
#include "data/generated/components/GlobalComponents.h"
#include "data/generated/components/InputAudioComponents.h"
#include "data/generated/components/UiComponents.h"

namespace {

class UniqueTest : public ::testing::Test {
 protected:
  Contexts contexts;
};

// One row of the table: `set` is run twice on the same contexts, `what` labels a failure, and
// `message` and `hint` are the two parts expected in the error.
struct SetError {
  const char* what;
  std::function<void(Contexts&)> set;
  std::string message;
  std::string hint;
};

// The first set stands outside the try, so an error there fails the test; only the second may
// throw. The rows share one Contexts, so each needs a component that no other row sets.
TEST_F(UniqueTest, SecondSetFailsWithTheSpecifiedTexts) {
  // The text quotes the component's class as it is, with the suffix only where the class has one:
  // GameStateComponent, but BoughtShop. The hint lowers the first letter, as in boughtShopEntity,
  // and keeps the article "a" even before a vowel.
  const SetError cases[] = {
      {"regular", [](Contexts& c) { c.game->SetGameState(GameStateComponent::EState::Game); },
       "Could not set GameState!\nGame already has an entity with GameStateComponent!",
       "You should check if the context already has a gameStateEntity before setting it or use "
       "context.ReplaceGameState()."},
      {"class without suffix", [](Contexts& c) { c.global->SetBoughtShop(0, 1); },
       "Could not set BoughtShop!\nGlobal already has an entity with BoughtShop!",
       "You should check if the context already has a boughtShopEntity before setting it or use "
       "context.ReplaceBoughtShop()."},
      {"Ui class without suffix", [](Contexts& c) { c.ui->SetTaskComplete(2); },
       "Could not set TaskComplete!\nUi already has an entity with TaskComplete!",
       "You should check if the context already has a taskCompleteEntity before setting it or use "
       "context.ReplaceTaskComplete()."},
      {"vowel", [](Contexts& c) { c.audio->SetAudioSettings(1, 1); },
       "Could not set AudioSettings!\nAudio already has an entity with AudioSettingsComponent!",
       "You should check if the context already has a audioSettingsEntity before setting it or use "
       "context.ReplaceAudioSettings()."},
      {"input",
       [](Contexts& c) {
         c.input->SetMoveInput({1, 0});
       },
       "Could not set MoveInput!\nInput already has an entity with MoveInputComponent!",
       "You should check if the context already has a moveInputEntity before setting it or use "
       "context.ReplaceMoveInput()."},
  };
  for (const SetError& c : cases) {
    SCOPED_TRACE(c.what);
    c.set(contexts);
    try {
      c.set(contexts);
      ADD_FAILURE() << "second set accepted";
    } catch (const quarnel::Error& e) {
      EXPECT_EQ(e.message(), c.message);
      EXPECT_EQ(e.hint(), c.hint);
      EXPECT_EQ(std::string(e.what()), c.message + "\n" + c.hint);
    }
  }
  EXPECT_EQ(contexts.game->GetGroup(GameMatcher::GameState()).count(), 1);  // the first stays alone
}

// Replace works with no holder yet by making one. A second Replace changes the value but keeps the
// entity, so a pointer taken after the first call still matches.
TEST_F(UniqueTest, ReplaceCreatesThenReplacesOnTheSameEntity) {
  EXPECT_FALSE(contexts.game->hasGameState());
  contexts.game->ReplaceGameState(GameStateComponent::EState::Pause);
  GameEntity* holder = contexts.game->gameStateEntity();
  ASSERT_NE(holder, nullptr);
  contexts.game->ReplaceGameState(GameStateComponent::EState::Booster);
  EXPECT_EQ(contexts.game->gameStateEntity(), holder);
  EXPECT_EQ(contexts.game->gameState()->state, GameStateComponent::EState::Booster);
  GameEntity* set = contexts.game->SetTimeDelta(1, -1);
  EXPECT_EQ(contexts.game->timeDeltaEntity(), set);
}

// Health is added to the same entity to show that removing the unique component takes its holder
// and everything else on it along, which empties the Health group too.
TEST_F(UniqueTest, RemoveDestroysTheWholeEntity) {
  GameEntity* holder = contexts.game->SetTimeDelta(0, -1);
  holder->AddHealth(1, 1);
  contexts.game->RemoveTimeDelta();
  EXPECT_FALSE(holder->isEnabled());
  EXPECT_FALSE(contexts.game->hasTimeDelta());
  EXPECT_EQ(contexts.game->GetGroup(GameMatcher::Health()).count(), 0);
}

// Asking for the entity of an absent component gives null, while asking for its value or removing
// it throws.
TEST_F(UniqueTest, ReadingOrRemovingAnAbsentUniqueFailsClearly) {
  EXPECT_EQ(contexts.global->moneyEntity(), nullptr);
  try {
    contexts.global->money();
    ADD_FAILURE() << "read an absent unique";
  } catch (const quarnel::ecs::MissingComponentError& e) {
    EXPECT_EQ(e.message(), "Global has no entity with MoneyComponent");
  }
  EXPECT_THROW(contexts.global->RemoveMoney(), quarnel::ecs::MissingComponentError);
}

// With an argument isEndOfGame sets the flag, without one it reads it. Repeating true adds no
// second entity, and repeating false does nothing: the final count of 0 shows that it creates
// none.
TEST_F(UniqueTest, UniqueFlagMakesOneEntityAndFalseDestroysIt) {
  contexts.game->isEndOfGame(true);
  contexts.game->isEndOfGame(true);
  EXPECT_EQ(contexts.game->GetGroup(GameMatcher::EndOfGame()).count(), 1);
  GameEntity* holder = contexts.game->endOfGameEntity();
  ASSERT_NE(holder, nullptr);
  EXPECT_TRUE(holder->isEndOfGame());
  contexts.game->isEndOfGame(false);
  EXPECT_FALSE(holder->isEnabled());
  EXPECT_FALSE(contexts.game->isEndOfGame());
  contexts.game->isEndOfGame(false);
  EXPECT_EQ(contexts.game->count(), 0);
}

// Adding through the entity does not check for another holder, so both adds pass. The lookup then
// finds two candidates and throws rather than picking one.
TEST_F(UniqueTest, EntityAddIsNotRefusedButTheSingleReadIs) {
  contexts.global->CreateEntity()->AddUpgrade(1);
  contexts.global->CreateEntity()->AddUpgrade(2);
  EXPECT_THROW(contexts.global->upgradeEntity(), quarnel::ecs::SingleEntityError);
}

}  // namespace
