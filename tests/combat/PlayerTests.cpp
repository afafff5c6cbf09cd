/*
 * Checks a player's health, revives and death across the stages of one run. A play pass holds the
 * systems that act on the player's entity, while a second tree steps the delayed routines those
 * systems create. Tests change the player in the Game context, advance frames, then compare it
 * with the run's records in the TotalGame context, which outlive a stage. Since the routine tree
 * runs before the pass, a routine made in one frame gets its first step in the next, and the frame
 * counts below depend on that.
 */
#include "combat/config/SCRPlayer.h"
#include "combat/damage/DamageDealSystems.h"
#include "combat/damage/DamageRequest.h"
#include "combat/player/PlayerSystems.h"
#include "combat/player/RewardedVideo.h"
#include "data/generated/Game/Game.h"
#include "data/generated/Global/Global.h"
#include "data/generated/TotalGame/TotalGame.h"
#include "data/generated/components/GameArenaComponents.h"
#include "data/generated/components/GameBoosterComponents.h"
#include "data/generated/components/GameCharacterComponents.h"
#include "data/generated/components/GameSceneComponents.h"
#include "data/generated/components/GameWeaponComponents.h"
#include "platform/engine/Objects.h"
#include "platform/engine/SceneObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "runtime/roots/RuntimeTypes.h"
#include "runtime/scenes/SceneSystems.h"
#include "tests/combat/CombatFixture.h"
#include "tests/support/FixtureContent.h"

using quarnel::Vector3;
using std::make_shared;
using EState = GameStateComponent::EState;

namespace {

class PlayerTest : public CombatFixture {
 protected:
  // Takes the engine and services from CombatFixture, which as the base class is constructed
  // before this member.
  quarnel::testing::FixtureContent content{&h.engine().resources(), services};

  PlayerTest() {
    RegisterRuntimeTypes();
    // The "Player" feature's run-state members in their order, then the resolution of "Modificators".
    pass.Add(make_shared<PlayerDeadSystem>(contexts()));
    pass.Add(make_shared<PlayerReviveSystem>(contexts()));
    pass.Add(make_shared<InitHealthPlayer>(contexts()));
    pass.Add(make_shared<RevivePlayerData>(contexts()));
    pass.Add(make_shared<HealthTotalSystem>(contexts()));
    pass.Add(make_shared<DamageDealSystem>(contexts()));
    global.Add(make_shared<EnumeratorListSystem>(contexts()));
    auto players = make_shared<SCRPlayer>();
    SCRPlayer::Player hero;
    hero.playerGo = "TestHero";
    hero.health = 100;
    hero.skillCooldown = 10;
    players->players.push_back(hero);
    content.Put(players);
    // Tests overwrite this shared function, so the current one is kept here and the destructor
    // puts it back for later tests.
    video = HasRewardedVideo();
  }
  ~PlayerTest() override { HasRewardedVideo() = video; }

  // A stage's new player as InitPlayerSystem leaves it.
  GameEntity* NewPlayer(float health) {
    GameEntity* p = game().CreateEntity();
    p->AddId(services.id->GetNextId());
    p->isPlayer(true);
    p->AddHealth(health, health);
    p->AddRevive(1, false);
    // Marks the player as still due to take over the run's stored values; the first frame is
    // expected to clear it.
    p->isSavingData(true);
    return p;
  }
  // Only queues a request: health changes when DamageDealSystem handles it in the next pass.
  void Hit(GameEntity* target, float amount) {
    MakeDamageRequest(game(), *services.id, {.target = target, .amount = amount});
  }
  // One frame: "Global" first, then the play pass.
  void Frame(float seconds = 0.25f) {
    SetFrameDelta(seconds);
    global.Execute();
    global.Cleanup();
    Step(pass);
  }
  // Returns the first matching run record, or null when there is none, so a caller that
  // dereferences the result directly needs the record to exist already.
  TotalGameEntity* Run(const quarnel::ecs::Matcher& matcher) {
    std::vector<TotalGameEntity*> found;
    contexts().totalGame->GetGroup(matcher).GetEntities(found);
    return found.empty() ? nullptr : found.front();
  }
  // Ends the stage: the Game context goes with the play scene, the run's records stay.
  void NextStage() {
    // Drops what the reactive systems have collected before the entities go, so nothing from the
    // old stage is processed in the next. The global tree is left alone, so a waiting routine
    // survives the change of stage.
    pass.ClearReactiveSystems();
    game().Reset();
  }

  SystemTree pass{"Player"};
  SystemTree global{"Global"};
  std::function<bool()> video;
};

}  // namespace

TEST_F(PlayerTest, ThePlayerAppearsOnTheGroundBelowTheRespawnPoint) {
  h.WriteContent("Player/TestHero.json", R"({"kind": "template", "root": {"name": "TestHero",
      "components": [{"type": "EngineView"}]}})");
  quarnel::SceneObject& floor = quarnel::Objects::Create("Floor");
  // The box is 1 high and centred at -0.5, so its top lies at y = 0, the height expected of a
  // player whose respawn point is at y = 6.
  floor.transform().SetPosition({0, -0.5f, 0});
  floor.AddComponent<quarnel::physics::BoxCollider>().size = {40, 1, 40};
  quarnel::SceneObject& respawn = quarnel::Objects::Create("Respawn");
  respawn.SetTag("Respawn");
  respawn.transform().SetPosition({3, 6, 4});
  // Objects were placed without a physics step, so the collider's pose has to be pushed to physics
  // before the ground is looked for.
  quarnel::physics::Physics::current().SyncTransforms();
  contexts().global->SetChoosenHero(0);
  contexts().global->SetLevelStats(0, 0, 0, 0.2, 0.5, 0, 1, 0);

  InitPlayerSystem init(contexts(), services);
  init.Initialize();
  std::vector<GameEntity*> players;
  game().GetGroup(GameMatcher::Player()).GetEntities(players);
  ASSERT_EQ(players.size(), 1u);
  GameEntity* p = players[0];
  EXPECT_NEAR(p->position()->Value().y, 0, 1e-4f);
  EXPECT_NEAR(p->position()->Value().x, 3, 1e-4f);
  // The configured 100 health raised by the 0.2 in the level stats: 100 + 100 * 0.2 = 120.
  EXPECT_FLOAT_EQ(p->health()->maxValue, 120);
  EXPECT_FLOAT_EQ(p->health()->value, 120);
  EXPECT_FLOAT_EQ(p->skillCooldown()->needCooldown, 5);
  EXPECT_EQ(p->characterTarget()->targetEntity, -1);
  // Still set because only the init system has run, not the pass that clears it.
  EXPECT_TRUE(p->isSavingData());
  EXPECT_FLOAT_EQ(p->weaponCharacter()->damage, 10);
  ASSERT_NE(Run(TotalGameMatcher::Revive()), nullptr);
  EXPECT_EQ(Run(TotalGameMatcher::Revive())->revive()->countRevives, 1);
  int marks = 0;
  std::vector<GameEntity*> all;
  for (GameEntity* e : game().GetGroup(GameMatcher::LoadAsset()).GetEntities(all))
    marks += e->loadAsset()->asset == "GUI/PlayerMark";
  EXPECT_EQ(marks, 1);
}

// The first hit of a run sticks: SavingData is cleared in stage 1 too, so no stale copy undoes it.
TEST_F(PlayerTest, HealthCarriesOverAndTheFirstHitSticks) {
  contexts().totalGame->CreateEntity()->AddRevive(1, false);
  GameEntity* p = NewPlayer(100);
  Frame();
  EXPECT_FALSE(p->isSavingData());
  Hit(p, 30);
  // HealthTotalSystem comes before DamageDealSystem in the pass, so the hit lands in this frame
  // and the run's total can follow in the next one.
  Frame();
  Frame();
  EXPECT_FLOAT_EQ(p->health()->value, 70);
  EXPECT_FLOAT_EQ(Run(TotalGameMatcher::Health())->health()->value, 70);

  Run(TotalGameMatcher::Health())->ReplaceHealth(70, 120);  // a health booster raised the maximum
  Run(TotalGameMatcher::Revive())->ReplaceRevive(0, true);
  NextStage();
  ASSERT_NE(Run(TotalGameMatcher::Health()), nullptr);
  // Starts at 100 of 100 with one revive, so the 70, 120 and 0 checked below can only come from
  // the run's records.
  GameEntity* next = NewPlayer(100);
  Frame();
  EXPECT_FLOAT_EQ(next->health()->value, 70);
  EXPECT_FLOAT_EQ(next->health()->maxValue, 120);
  EXPECT_EQ(next->revive()->countRevives, 0);
  EXPECT_FALSE(next->isSavingData());
}

TEST_F(PlayerTest, DeathOffersTheReviveAfterTwoRealSeconds) {
  struct Case {
    const char* name;
    bool video;
    int revives;
    EState expected;
  };
  for (const Case c : {Case{"video and a revive", true, 1, EState::Revive},
                       {"no video", false, 1, EState::Finishing},
                       {"no revive left", true, 0, EState::Finishing}}) {
    SCOPED_TRACE(c.name);
    NextStage();
    // Removes the previous case's routine, which NextStage leaves in the Global context.
    contexts().global->Reset();
    // Captures the case by reference, so the function may be called only during this iteration.
    HasRewardedVideo() = [&] { return c.video; };
    game().SetGameState(EState::Game);
    GameEntity* p = NewPlayer(100);
    p->ReplaceRevive(c.revives, false);
    Frame();
    p->ReplaceDead(0);
    Frame();  // the routine is made in this pass
    EXPECT_EQ(game().gameState()->state, EState::Finishing);
    // Eight intervals of 0.25 s separate the first step from the ninth, and 0.25 is exact in
    // binary, so they add up to exactly 2.0 s without rounding.
    for (int step = 1; step <= 8; ++step) {
      Frame();
      ASSERT_EQ(game().gameState()->state, EState::Finishing) << step;
      ASSERT_FALSE(game().isFinishGame()) << step;
    }
    Frame();  // the ninth step finds 2.0 s
    EXPECT_EQ(game().gameState()->state, c.expected);
    EXPECT_EQ(game().isFinishGame(), c.expected != EState::Revive);
  }
}

TEST_F(PlayerTest, AfterAReviveASecondDeathEndsTheRunAndGivingUpEndsItToo) {
  HasRewardedVideo() = [] { return true; };
  game().SetGameState(EState::Game);
  contexts().totalGame->CreateEntity()->AddRevive(1, false);
  GameEntity* p = NewPlayer(100);
  Frame();
  p->ReplaceDead(0);
  // One frame makes the routine and nine step it to 2.0 s; the eleventh is a spare.
  for (int i = 0; i < 11; ++i) Frame();
  ASSERT_EQ(game().gameState()->state, EState::Revive);

  // The revive window's decision: revive.
  Run(TotalGameMatcher::Revive())->ReplaceRevive(p->revive()->countRevives - 1, true);
  p->RemoveDead();
  p->ReplaceHealth(0.5f * p->health()->maxValue, p->health()->maxValue);
  game().ReplaceGameState(EState::Game);
  Frame();
  // Only the run's record was lowered above, so a 0 here shows that the pass copied it to the
  // living player.
  EXPECT_EQ(p->revive()->countRevives, 0);
  EXPECT_FLOAT_EQ(p->health()->value, 50);

  // A video is still available, but no revive is left, so this wait must end in the finish instead
  // of another offer.
  p->ReplaceDead(0);
  for (int i = 0; i < 11; ++i) Frame();
  EXPECT_TRUE(game().isFinishGame());
  EXPECT_EQ(game().gameState()->state, EState::Finishing);
}

TEST_F(PlayerTest, GivingUpEndsTheRunTwoSecondsLater) {
  HasRewardedVideo() = [] { return true; };
  game().SetGameState(EState::Game);
  contexts().totalGame->CreateEntity()->AddRevive(1, false);
  GameEntity* p = NewPlayer(100);
  Frame();
  p->ReplaceDead(0);
  for (int i = 0; i < 11; ++i) Frame();
  ASSERT_EQ(game().gameState()->state, EState::Revive);
  Run(TotalGameMatcher::Revive())->ReplaceRevive(0, false);
  // Returning to Finishing with the player still dead is what starts the second wait.
  game().ReplaceGameState(EState::Finishing);
  // Four frames cover at most 1 s, too short for the wait; the eight after them bring the total to
  // 3 s, past the 2 s needed.
  for (int i = 0; i < 4; ++i) Frame();
  EXPECT_FALSE(game().isFinishGame());
  for (int i = 0; i < 8; ++i) Frame();
  EXPECT_TRUE(game().isFinishGame());
}

// The play scene ending during the wait (the Game context emptied) leaves the routine nothing to do.
TEST_F(PlayerTest, ASceneChangeDuringTheWaitDoesNothing) {
  HasRewardedVideo() = [] { return true; };
  game().SetGameState(EState::Game);
  GameEntity* p = NewPlayer(100);
  Frame();
  p->ReplaceDead(0);
  Frame();
  // Gives the routine its first step, so the stage is emptied while the wait is under way.
  Frame();
  NextStage();
  game().SetGameState(EState::Finishing);  // even a new scene in the same state is not touched
  NewPlayer(100);
  // Twelve frames are 3 s, long enough for the old wait to run out; the new player is alive, so a
  // finish could only come from the old routine.
  for (int i = 0; i < 12; ++i) Frame();
  EXPECT_FALSE(game().isFinishGame());
  EXPECT_EQ(game().gameState()->state, EState::Finishing);
  std::vector<GlobalEntity*> routines;
  // Either no routine is left or the first one is already marked for destruction; the empty check
  // must come first because front() needs an element.
  EXPECT_TRUE(contexts().global->GetGroup(GlobalMatcher::Enumerator()).GetEntities(routines).empty() ||
              routines.front()->isDestroyEntity());
}
