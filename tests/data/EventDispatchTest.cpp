/*
 * Checks how component changes reach listeners. A test registers listeners on entities, changes
 * components, then runs the event systems by hand. Changes are gathered until that run, so a
 * listener hears the value as it stands then and not each step on the way. Any-events go to
 * listeners on whichever entities of the context hold them, while self-events go to listeners on
 * the changed entity itself. The last tests repeat this for the Ui, Global and TotalGame contexts.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "data/ContextsRoot.h"
#include "data/generated/Game/Game.h"
#include "data/generated/Game/GameEventSystems.h"
#include "data/generated/Global/Global.h"
#include "data/generated/Global/GlobalEventSystems.h"
#include "data/generated/TotalGame/TotalGame.h"
#include "data/generated/TotalGame/TotalGameEventSystems.h"
#include "data/generated/Ui/Ui.h"
#include "data/generated/Ui/UiEventSystems.h"
#include "data/generated/components/GameArenaComponents.h"
#include "data/generated/components/UiComponents.h"
#include "platform/core/Log.h"

namespace {

using EState = GameStateComponent::EState;

// Records every call; an optional action runs inside the call.
struct Recorder : IAnyGameStateListener, IGameHealthListener, IDeadListener, IAnyBossKilledListener {
  std::vector<std::string>* log;
  std::string name;
  std::function<void()> during;
  Recorder(std::vector<std::string>* l, std::string n) : log(l), name(std::move(n)) {}

  // Logs before running the action, so the call still shows in the log when the action throws.
  void Note(const std::string& what) {
    log->push_back(name + ":" + what);
    if (during) during();
  }
  void OnAnyGameState(GameEntity*, EState state) override {
    Note("state" + std::to_string(static_cast<int>(state)));
  }
  void OnHealth(GameEntity*, float value, float) override {
    Note("health" + std::to_string(static_cast<int>(value)));
  }
  void OnDead(GameEntity*, int typeDeath) override { Note("dead" + std::to_string(typeDeath)); }
  void OnAnyBossKilled(GameEntity*) override { Note("bossKilled"); }
};

class EventDispatchTest : public ::testing::Test {
 protected:
  // Systems are destroyed before the contexts they collect from.
  Contexts contexts;
  GameEventSystems events{contexts};
  std::vector<std::string> log;

  void LatePhase() { events.Execute(); }
  GameEntity* ListenerEntity() { return contexts.game->CreateEntity(); }
};

TEST_F(EventDispatchTest, SeveralChangesInAFrameGiveOneCallWithTheLastValue) {
  Recorder canvas(&log, "canvas");
  ListenerEntity()->AddAnyGameStateListener(&canvas);
  // Two replaces before one pass: only Booster, the value at the time of the pass, is reported, as
  // state5. The second pass finds nothing new and stays silent.
  contexts.game->ReplaceGameState(EState::Game);
  contexts.game->ReplaceGameState(EState::Booster);
  LatePhase();
  EXPECT_EQ(log, std::vector<std::string>{"canvas:state5"});
  LatePhase();
  EXPECT_EQ(log.size(), 1u);
}

TEST_F(EventDispatchTest, ChangesUndoneBeforeTheLatePhaseAreNotHeard) {
  Recorder bar(&log, "bar");
  GameEntity* player = contexts.game->CreateEntity();
  player->AddGameHealthListener(&bar);
  player->AddHealth(10, 10);
  // By the time of the pass the player has no Health and the enemy is gone, so neither change has
  // anything left to report.
  player->RemoveHealth();
  GameEntity* enemy = contexts.game->CreateEntity();
  enemy->AddDeadListener(&bar);
  enemy->AddDead(0);
  enemy->Destroy();
  LatePhase();
  EXPECT_TRUE(log.empty());
}

TEST_F(EventDispatchTest, SelfEventsNeedTheEntitysOwnList) {
  Recorder bar(&log, "bar");
  GameEntity* plain = contexts.game->CreateEntity();
  plain->ReplaceHealth(1, 1);
  GameEntity* emptied = contexts.game->CreateEntity();
  emptied->AddGameHealthListener(&bar);
  // The false keeps the now empty list on the entity. The three entities thus cover no list, an
  // empty list and a list with one listener, and only the last gives a call.
  emptied->RemoveGameHealthListener(&bar, false);
  emptied->ReplaceHealth(2, 2);
  GameEntity* watched = contexts.game->CreateEntity();
  watched->AddGameHealthListener(&bar);
  watched->ReplaceHealth(3, 3);
  LatePhase();
  EXPECT_EQ(log, std::vector<std::string>{"bar:health3"});
}

TEST_F(EventDispatchTest, AnyChangeWithoutListenersIsDropped) {
  contexts.game->isBossKilled(true);
  // This pass uses up the change while nobody listens. It is not saved for the canvas registered
  // next, whose first pass is therefore silent.
  LatePhase();
  Recorder canvas(&log, "canvas");
  ListenerEntity()->AddAnyBossKilledListener(&canvas);
  LatePhase();
  contexts.game->isBossKilled(true);  // already set: no change
  LatePhase();
  EXPECT_TRUE(log.empty());
}

TEST_F(EventDispatchTest, EventsRunInFeatureOrderDeadBeforeHealth) {
  Recorder arena(&log, "l");
  GameEntity* enemy = contexts.game->CreateEntity();
  enemy->AddGameHealthListener(&arena);
  enemy->AddDeadListener(&arena);
  // Health is set before Dead, yet the log expects dead0 first: the order comes from the event
  // systems, not from the order of changes.
  enemy->AddHealth(0, 5);
  enemy->AddDead(0);
  LatePhase();
  EXPECT_EQ(log, (std::vector<std::string>{"l:dead0", "l:health0"}));
}

TEST_F(EventDispatchTest, ListenersAddedDuringAPassFollowTheCopies) {
  Recorder first(&log, "first"), sameEntityLate(&log, "sameLate"), laterEntity(&log, "laterEntity"),
      newEntity(&log, "newEntity");
  GameEntity* a = ListenerEntity();
  GameEntity* b = ListenerEntity();
  Recorder placeholder(&log, "b");
  a->AddAnyGameStateListener(&first);
  b->AddAnyGameStateListener(&placeholder);
  bool once = false;
  // Acts once, in the middle of the first pass, and adds three listeners at points the pass treats
  // differently. Only laterEntity joins in time, so state1 gives three entries; the next change
  // gives five, with a's two listeners before b's two and newEntity last.
  first.during = [&] {
    if (once) return;
    once = true;
    a->AddAnyGameStateListener(&sameEntityLate);            // a's copy was taken: next change
    b->AddAnyGameStateListener(&laterEntity);               // b's turn has not come: this change
    ListenerEntity()->AddAnyGameStateListener(&newEntity);  // group read again per changed entity
  };
  contexts.game->ReplaceGameState(EState::Pause);
  LatePhase();
  EXPECT_EQ(log, (std::vector<std::string>{"first:state1", "b:state1", "laterEntity:state1"}));
  log.clear();
  contexts.game->ReplaceGameState(EState::Game);
  LatePhase();
  EXPECT_EQ(log, (std::vector<std::string>{"first:state0", "sameLate:state0", "b:state0",
                                           "laterEntity:state0", "newEntity:state0"}));
}

TEST_F(EventDispatchTest, AChangeMadeByAListenerIsHeardNextPass) {
  Recorder canvas(&log, "canvas");
  ListenerEntity()->AddAnyGameStateListener(&canvas);
  bool once = false;
  // The flag is set after the replace, which works because the replace does not call listeners on
  // the spot. It keeps the second pass from changing the state again: state1 is heard in pass one,
  // state6 in pass two.
  canvas.during = [&] {
    if (!once) contexts.game->ReplaceGameState(EState::Revive);
    once = true;
  };
  contexts.game->ReplaceGameState(EState::Pause);
  LatePhase();
  EXPECT_EQ(log, std::vector<std::string>{"canvas:state1"});
  LatePhase();
  EXPECT_EQ(log, (std::vector<std::string>{"canvas:state1", "canvas:state6"}));
}

TEST_F(EventDispatchTest, AListenerOnTwoEntitiesIsCalledTwice) {
  Recorder skill(&log, "skill");
  ListenerEntity()->AddAnyGameStateListener(&skill);
  ListenerEntity()->AddAnyGameStateListener(&skill);
  contexts.game->ReplaceGameState(EState::Game);
  LatePhase();
  EXPECT_EQ(log.size(), 2u);
}

TEST_F(EventDispatchTest, AThrowingListenerIsLoggedAndTheOthersAreStillCalled) {
  std::vector<std::string> logged;
  const auto subscription =
      quarnel::Log::Subscribe([&](std::string_view message, std::string_view, quarnel::LogType type) {
        if (type == quarnel::LogType::Exception) logged.emplace_back(message);
      });
  // Keeps the expected exception off stderr. The sink is switched back on before the checks,
  // because a failing ASSERT_EQ returns at once and would otherwise leave it off for later tests.
  quarnel::Log::SetStderrSink(false);
  Recorder bad(&log, "bad"), good(&log, "good");
  bad.during = [] { throw std::runtime_error("listener failed"); };
  GameEntity* listeners = ListenerEntity();
  listeners->AddAnyGameStateListener(&bad);
  listeners->AddAnyGameStateListener(&good);
  GameEntity* enemy = contexts.game->CreateEntity();
  enemy->AddGameHealthListener(&good);
  contexts.game->ReplaceGameState(EState::Finish);
  enemy->AddHealth(4, 4);
  LatePhase();
  quarnel::Log::SetStderrSink(true);
  quarnel::Log::Unsubscribe(subscription);
  // The throw is contained per listener: good on the same entity still hears state3, and the later
  // Health event of the same pass still arrives as health4.
  EXPECT_EQ(log, (std::vector<std::string>{"bad:state3", "good:state3", "good:health4"}));
  ASSERT_EQ(logged.size(), 1u);
  EXPECT_NE(logged[0].find("listener failed"), std::string::npos);
}

TEST_F(EventDispatchTest, AListenerDestroyedDuringAPassIsNotCalled) {
  auto victim = std::make_unique<Recorder>(&log, "victim");
  Recorder killer(&log, "killer");
  // The pass works on a copy of the list taken before the first call, so it is not enough that
  // victim leaves the entity's list: the pass must also skip the copied entry, or it would call a
  // destroyed object.
  killer.during = [&] { victim.reset(); };
  GameEntity* listeners = ListenerEntity();
  listeners->AddAnyGameStateListener(&killer);
  listeners->AddAnyGameStateListener(victim.get());
  contexts.game->ReplaceGameState(EState::Game);
  LatePhase();
  EXPECT_EQ(log, std::vector<std::string>{"killer:state0"});
}

TEST_F(EventDispatchTest, DestroyingTheListenerEntityEndsTheRegistration) {
  Recorder canvas(&log, "canvas");
  GameEntity* mine = ListenerEntity();
  mine->AddAnyGameStateListener(&canvas);
  mine->Destroy();
  contexts.game->ReplaceGameState(EState::Game);
  LatePhase();
  EXPECT_TRUE(log.empty());
}

struct BoosterWindow : IBoosterWindowListener {
  std::vector<int> heard;
  void OnBoosterWindow(UiEntity*, GUIBoosterWindow*, const std::shared_ptr<std::vector<int>>&,
                       int chosen) override {
    heard.push_back(chosen);
  }
};

TEST(UiEventTest, SelfEventHearsASameInstanceReplaceOnItsOwnEntityOnly) {
  Contexts contexts;
  UiEventSystems events(contexts);
  BoosterWindow window, elsewhere;
  UiEntity* mine = contexts.ui->CreateEntity();
  // The component is added before the listener, but the first pass still reports chosen 0, since
  // listeners are looked up when the pass runs.
  mine->AddBoosterWindow(nullptr, std::make_shared<std::vector<int>>(3, 0), 0);
  mine->AddBoosterWindowListener(&window);
  UiEntity* other = contexts.ui->CreateEntity();
  other->AddBoosterWindowListener(&elsewhere);
  events.Execute();
  // Edits the record in place, and this counts as a replace, so the second pass reports 2. The
  // other entity has a listener but no BoosterWindow, so it hears nothing.
  mine->MutateBoosterWindow([](BoosterWindowComponent& record) { record.chosen = 2; });
  events.Execute();
  EXPECT_EQ(window.heard, (std::vector<int>{0, 2}));
  EXPECT_TRUE(elsewhere.heard.empty());
}

struct Wallet : IAnyMoneyListener, IGlobalAnyDifficultListener, IAnyCraftBuildCompleteListener {
  std::vector<std::string> heard;
  void OnAnyMoney(GlobalEntity*, int Value) override { heard.push_back("money" + std::to_string(Value)); }
  void OnAnyDifficult(GlobalEntity*, int difficulty) override {
    heard.push_back("difficult" + std::to_string(difficulty));
  }
  void OnAnyCraftBuildComplete(UiEntity*) override { heard.push_back("craft"); }
};

TEST(GlobalEventTest, GlobalAndUiListenersHearTheirContextsInFeatureOrder) {
  Contexts contexts;
  GlobalEventSystems global(contexts);
  UiEventSystems ui(contexts);
  Wallet wallet;
  GlobalEntity* registrations = contexts.global->CreateEntity();
  registrations->AddAnyMoneyListener(&wallet);
  registrations->AddGlobalAnyDifficultListener(&wallet);
  contexts.ui->CreateEntity()->AddAnyCraftBuildCompleteListener(&wallet);
  contexts.global->SetMoney(5);
  contexts.global->ReplaceMoney(7);
  contexts.global->SetDifficult(2);
  contexts.ui->isCraftBuildComplete(true);
  contexts.game->SetDifficult(9);  // the Game copy has its own event and no listener here
  // The Ui systems run first, so craft leads the log although it was set after money and
  // difficulty. Within the Global systems difficult comes before money, and money 5 then 7 gives
  // the single entry money7.
  ui.Execute();
  global.Execute();
  EXPECT_EQ(wallet.heard, (std::vector<std::string>{"craft", "difficult2", "money7"}));
}

struct RunCanvas : IAnyAllRewardsListener {
  int calls = 0;
  std::shared_ptr<std::vector<SaveControllerRecords::WeaponObj>> weapons;
  void OnAnyAllRewards(TotalGameEntity*, int, int,
                       const std::shared_ptr<std::vector<SaveControllerRecords::WeaponObj>>& w) override {
    ++calls;
    weapons = w;
  }
};

TEST(TotalGameEventTest, ReplaceOnAnEmptyContextSetsAndIsHeardOnceWithTheRecordsOwnList) {
  Contexts contexts;
  TotalGameEventSystems events(contexts);
  RunCanvas canvas;
  contexts.totalGame->CreateEntity()->AddAnyAllRewardsListener(&canvas);
  auto weapons = std::make_shared<std::vector<SaveControllerRecords::WeaponObj>>();
  // No entity holds AllRewards yet, so this replace acts as a set, and it gives one call.
  contexts.totalGame->ReplaceAllRewards(0, 0, weapons);
  ASSERT_TRUE(contexts.totalGame->hasAllRewards());
  events.Execute();
  EXPECT_EQ(canvas.calls, 1);
  EXPECT_EQ(canvas.weapons, weapons);  // the component's own list, not a copy
}

}  // namespace
