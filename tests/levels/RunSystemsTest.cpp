// The arenas, rewards and stage flow as the play trees run them, over a stood stage of the shipped content.
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <set>

#include "LevelSceneFixture.h"
#include "combat/config/SCRWeapons.h"
#include "data/ContextsRoot.h"
#include "data/generated/Audio/Audio.h"
#include "data/generated/Game/Game.h"
#include "data/generated/Game/GameEventSystems.h"
#include "data/generated/Global/Global.h"
#include "data/generated/TotalGame/TotalGame.h"
#include "data/generated/TotalGame/TotalGameEventSystems.h"
#include "data/generated/components/GameArenaComponents.h"
#include "data/generated/components/GameCharacterComponents.h"
#include "data/generated/components/GameSceneComponents.h"
#include "data/generated/components/GlobalComponents.h"
#include "data/generated/components/TotalgameComponents.h"
#include "data/values/ProgressLimits.h"
#include "levels/ArenaBehaviours.h"
#include "levels/ArenaSystems.h"
#include "levels/LocationConfig.h"
#include "levels/RewardRules.h"
#include "levels/RewardSystems.h"
#include "levels/StageFlowSystems.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Json.h"
#include "platform/engine/Objects.h"
#include "platform/engine/Preferences.h"
#include "platform/engine/SceneObject.h"
#include "platform/physics/Rigidbody.h"
#include "runtime/blueprints/EntitySaveLoader.h"
#include "runtime/core/ContentCatalogue.h"
#include "runtime/core/GameRegistry.h"
#include "runtime/core/Services.h"
#include "runtime/save/SaveController.h"
#include "runtime/services/EngineNavigationService.h"
#include "runtime/services/EnginePhysicsService.h"
#include "runtime/services/PoolService.h"
#include "runtime/view/EngineView.h"
#include "runtime/view/EngineViewService.h"

namespace quarnel::levels {
namespace {

// Runs a single pass of a single system through the interface. The tests set the order of systems
// purely by the order of these calls, and nothing else runs in between.
template <class S>
void Pass(S& system) {
  static_cast<ecs::IExecuteSystem&>(system).Execute();
}

// Gives each test the services its systems take, over the shared contexts. Pool and physics are
// left unset here; PickupTest adds them for the systems that throw and catch loot.
class RunSystemsTest : public LevelSceneTest {
 protected:
  RunSystemsTest() {
    services.engine = &h.engine();
    services.id = std::make_unique<IdService>(contexts());
    services.view = std::make_unique<EngineViewService>(contexts(), services);
    services.navigation = std::make_unique<EngineNavigationService>(contexts(), h.engine());
    services.saveLoader = std::make_unique<EntitySaveLoader>(h.engine().resources());
    services.content = ContentCatalogue::Of(h.engine());
    // Starts a frame of a sixtieth of a second by hand, since most tests run systems directly and
    // never step the engine.
    Time::BeginFrame(1.0 / 60.0, 1);
  }
  // The contexts are one shared instance, so without this the entities and flags of one test would
  // still be there in the next.
  ~RunSystemsTest() override { contexts().Reset(); }

  Contexts& contexts() { return Contexts::sharedInstance(); }
  GameContext& game() { return *contexts().game; }

  // A stood stage of the first location, with its location configuration and the run at `stage`.
  void Stage(int stage) {
    Stand(11);
    // The context gets a location object of its own, built from the loaded one.
    game().SetLocationConfig(std::make_shared<::SCRLocation>(all.locations[0]));
    contexts().totalGame->SetLocation(1, stage);
  }

  // A bare enemy: an id and its AI, but no asset, view or health. Tests add what they need, and
  // some turn it into a boss or the player.
  GameEntity* EnemyWithId() {
    GameEntity* e = game().CreateEntity();
    e->AddId(services.id->GetNextId());
    e->AddAI(1, Vector2{0, 0}, 0);
    return e;
  }

  // The arena holds enemy ids, not pointers, so a test can list an id that has no entity. With no
  // controller given, the arena has no doors to work.
  GameEntity* Arena(std::vector<int> enemies, ArenaAreaController* controller = nullptr) {
    GameEntity* arena = game().CreateEntity();
    arena->AddArena(controller, std::make_shared<std::vector<int>>(std::move(enemies)));
    return arena;
  }

  Services services;
};

TEST_F(RunSystemsTest, EveryArenaOfAStageIsFilledWithSleepingEnemiesAndTheirHealthBars) {
  Stage(3);
  InitializeArenasSystem init(contexts(), services);
  SpawnArenaEnemies spawn(contexts(), services);
  // The arenas are set up before the spawning pass, which then has to leave no spawn request
  // behind on them.
  init.Initialize();
  Pass(spawn);
  const auto spawners = Objects::FindAllOfType<SpawnerController>();
  ASSERT_EQ(spawners.size(), 3u);
  std::set<std::string> rosterAssets = {"Enemies/Common", "Enemies/Melee", "Enemies/Sniper",
                                        "Enemies/Teleport", "Enemies/Suicide"};
  for (SpawnerController* spawner : spawners) {
    GameEntity* arena = spawner->Entity();
    ASSERT_NE(arena, nullptr);
    EXPECT_FALSE(arena->hasSpawnArenaEnemies());
    const auto& ids = *arena->arena()->enemies;
    // The expected number comes from the location's own rule for stage 3 and this spawner's
    // radius, so the test follows the content when it changes.
    EXPECT_EQ(static_cast<int>(ids.size()),
              all.locations[0].arenaConf.GetCountEntities(3, spawner->radiusSpawn));
    for (int id : ids) {
      GameEntity* enemy = ContextsExtensions::GetEntityWithId(&game(), id);
      ASSERT_NE(enemy, nullptr);
      // Spawned enemies sleep: they become active only once their arena wakes.
      EXPECT_FALSE(enemy->isAIActivated());
      EXPECT_TRUE(rosterAssets.count(enemy->loadAsset()->asset)) << enemy->loadAsset()->asset;
      EXPECT_TRUE(enemy->hasRegisterEnemy());
      // The distance is measured on the floor plane, leaving height out, with half a unit allowed
      // beyond the radius.
      const Vector3 d = enemy->loadAsset()->position - spawner->object().transform().position();
      EXPECT_LE(std::sqrt(d.x * d.x + d.z * d.z), spawner->radiusSpawn + 0.5f);
      // The health bar is an entity of its own, tied to the enemy by id as its first attached
      // entity.
      ASSERT_TRUE(enemy->hasAttachEntities());
      GameEntity* bar =
          ContextsExtensions::GetEntityWithId(&game(), enemy->attachEntities()->entities->at(0));
      ASSERT_NE(bar, nullptr);
      EXPECT_EQ(bar->loadAsset()->asset, "GUI/HealthEnemy");
    }
  }
}

// Without a navigation mesh the spawn gives up: the enemy is skipped, no id without its entity.
TEST_F(RunSystemsTest, AnArenaWithoutNavigationSkipsItsEnemies) {
  Stage(1);
  SceneObject& holder = Objects::Create("Far");
  // Puts the spawner far away from the stage, where no navigation point can be found around it.
  holder.transform().SetPosition({5000, 0, 5000});
  auto& spawner = holder.AddComponent<SpawnerController>();
  spawner.radiusSpawn = 10;
  std::vector<GameEntity*> buffer;
  // The entity count is compared before and after, so an enemy created and then abandoned halfway
  // would show up even though the call returns -1.
  const std::size_t before = game().GetEntities(buffer).size();
  EXPECT_EQ(SpawnEnemy(contexts(), services, 0, spawner, false), -1);
  EXPECT_EQ(game().GetEntities(buffer).size(), before);
  EXPECT_TRUE(h.Logged(LogType::Warning, "no navigation point"));
}

TEST_F(RunSystemsTest, WakingDropsMissingAndDeadEnemiesAndTheLastDeathOpensTheDoors) {
  SceneObject& door = Objects::Create("Door");
  door.SetActive(false);
  SceneObject& room = Objects::Create("Room");
  auto& doors = room.AddComponent<ArenaAreaController>();
  // A block that is active stands for a shut door: waking the arena switches it on, and winning
  // switches it off.
  doors.blocks = {&door};
  GameEntity* living = EnemyWithId();
  GameEntity* dead = EnemyWithId();
  dead->AddDead(0);
  // One living enemy, one id without an entity and one enemy already dead: waking must keep just
  // the first, or the arena would wait for deaths that never come.
  GameEntity* arena = Arena({living->id()->value, 999, dead->id()->value}, &doors);
  ArenaActivatedSystem wake(contexts());
  ArenaWonSystem won(contexts());
  GameEventSystems events(contexts());

  arena->isArenaActivated(true);
  Pass(wake);
  EXPECT_EQ(*arena->arena()->enemies, std::vector<int>{living->id()->value});
  EXPECT_TRUE(living->isAIActivated());
  EXPECT_TRUE(door.activeSelf());

  // A suicide enemy's Dead comes twice; the second notice changes nothing.
  living->AddDead(1);
  // The death reaches the arena through the event systems, so it counts as won before
  // ArenaWonSystem has run. That system's later pass opens the door and clears the activated flag.
  events.Execute();
  EXPECT_TRUE(arena->isArenaWon());
  living->ReplaceDead(0);
  events.Execute();
  Pass(won);
  EXPECT_FALSE(arena->isArenaActivated());
  EXPECT_FALSE(door.activeSelf());

  // Walking into a won arena again wakes nothing.
  arena->isArenaActivated(true);
  // The door stays open because the arena is already won; shutting it here would lock the player
  // in with nobody left to kill.
  Pass(wake);
  EXPECT_FALSE(door.activeSelf());
}

// With nobody left to die, no death event could ever end this fight. Waking itself must therefore
// mark the arena as won, or its doors would stay shut.
TEST_F(RunSystemsTest, AnArenaWithNoLiveEnemyIsWonWhenItWakes) {
  GameEntity* dead = EnemyWithId();
  dead->AddDead(0);
  GameEntity* arena = Arena({dead->id()->value, 12345});
  ArenaActivatedSystem wake(contexts());
  arena->isArenaActivated(true);
  Pass(wake);
  EXPECT_TRUE(arena->arena()->enemies->empty());
  EXPECT_TRUE(arena->isArenaWon());
}

TEST_F(RunSystemsTest, FightMusicFollowsTheFirstChangedArena) {
  SetAudioArena audio(contexts());
  GameEntity* arena = Arena({});
  // Lists the requested sounds in the order in which the context returns its entities; the
  // comparison at the end depends on that order.
  const auto requests = [&] {
    std::vector<std::string> names;
    std::vector<AudioEntity*> buffer;
    for (AudioEntity* e : contexts().audio->GetEntities(buffer))
      if (e->hasSetSound()) names.push_back(e->setSound()->soundComponent);
    return names;
  };
  arena->isArenaActivated(true);
  Pass(audio);
  // Only the audio system runs in this test, so the flag is cleared by hand, as winning the arena
  // would do.
  arena->isArenaActivated(false);
  Pass(audio);
  EXPECT_EQ(requests(), (std::vector<std::string>{"FightMusic", ""}));
}

TEST_F(RunSystemsTest, DifficultyScalesHealthAndDamageAndTheLastBossSetsBossKilled) {
  contexts().global->SetDifficult(10);
  SetDifficultLevel scale(contexts());
  GameEntity* enemy = EnemyWithId();
  enemy->AddHealth(100, 100);
  enemy->AddRegisterEnemy(nullptr, 1, "AiCommonType", nullptr, 0, 1, nullptr);
  Pass(scale);
  // At difficulty 10 the factor is 2.000045: health of 100 becomes 200.0045, for the maximum and
  // the current value alike, so a full enemy stays full.
  EXPECT_NEAR(enemy->health()->maxValue, 200.0045f, 1e-3f);
  EXPECT_NEAR(enemy->health()->value, 200.0045f, 1e-3f);
  // The tolerance is tight enough to tell 2.000045 from a plain 2.
  EXPECT_NEAR(enemy->registerEnemy()->damageMultiplier, 2.000045f, 1e-6f);

  // Two bosses share the stage, and the flag must wait for the second. The ordinary enemy created
  // above is still alive throughout and does not hold it back.
  BossDeadSystem bossDead(contexts());
  GameEntity* first = EnemyWithId();
  GameEntity* second = EnemyWithId();
  first->isBoss(true);
  second->isBoss(true);
  first->AddDead(0);
  Pass(bossDead);
  EXPECT_FALSE(game().isBossKilled());
  second->AddDead(0);
  Pass(bossDead);
  EXPECT_TRUE(game().isBossKilled());
}

TEST_F(RunSystemsTest, KillsAreCountedOnceAndAnnouncedOncePerPass) {
  EnemiesKilledSystem killed(contexts());
  DeadEnemySystem notices(contexts());
  // Initialize comes before the first pass: the counter is read as 0 below, although the test
  // never sets it.
  killed.Initialize();
  GameEntity* suicide = EnemyWithId();
  GameEntity* other = EnemyWithId();
  // Dead with 1 is a suicide enemy's early notice and is not counted; the kill counts when its
  // Dead is replaced with 0.
  suicide->AddDead(1);
  Pass(killed);
  Pass(notices);
  EXPECT_EQ(contexts().totalGame->enemiesKilled()->value, 0);
  EXPECT_FALSE(game().hasDeadEnemy());
  suicide->ReplaceDead(0);
  other->AddDead(0);
  Pass(killed);
  // Two deaths in one pass make a single notice with count 2, not two notices.
  Pass(notices);
  EXPECT_EQ(contexts().totalGame->enemiesKilled()->value, 2);
  EXPECT_EQ(game().deadEnemyEntity()->deadEnemy()->count, 2);
  // Cleanup marks the notice for destruction instead of removing it at once, so its entity can
  // still be read here.
  static_cast<ecs::ICleanupSystem&>(notices).Cleanup();
  EXPECT_TRUE(game().deadEnemyEntity()->isDestroyEntity());
}

// Counts how often the change is announced and ignores the values, which the test reads from the
// component itself.
class CountAllRewards final : public IAnyAllRewardsListener {
 public:
  void OnAnyAllRewards(TotalGameEntity*, int, int,
                       const std::shared_ptr<std::vector<SaveControllerRecords::WeaponObj>>&) override {
    ++calls;
  }
  int calls = 0;
};

TEST_F(RunSystemsTest, PickupsArrivingTogetherAreBookedWithOneChangeEvent) {
  GameEntity* player = EnemyWithId();
  player->isPlayer(true);
  player->AddHealth(50, 95);
  AllRewardsSystem booking(contexts());
  RewardHealthSystem heal(contexts());
  booking.Initialize();
  CountAllRewards counter;
  // The listener is registered by address, so the counter has to outlive the last run of the event
  // systems.
  contexts().totalGame->CreateEntity()->AddAnyAllRewardsListener(&counter);
  TotalGameEventSystems events(contexts());
  // Delivers whatever the set-up has raised and then resets the counter, so that only the booking
  // pass is counted.
  events.Execute();
  counter.calls = 0;

  // Two coin pickups of 3 and 4 must add up to 7. They share a pass with the weapon and the health
  // pack, so separate bookings would raise more than one event.
  game().CreateEntity()->AddCollectedReward(COINID, 3, 0);
  game().CreateEntity()->AddCollectedReward(COINID, 4, 0);
  game().CreateEntity()->AddCollectedReward(17, 25, 2);
  // The health pack changes neither coins nor weapons; it takes effect in the healing pass further
  // down.
  game().CreateEntity()->AddCollectedReward(HEALTHID, 10, 0);
  Pass(booking);
  events.Execute();
  EXPECT_EQ(counter.calls, 1);
  const AllRewardsComponent& run = *contexts().totalGame->allRewards();
  EXPECT_EQ(run.collected, 7);
  ASSERT_EQ(run.weapons->size(), 1u);
  EXPECT_EQ((*run.weapons)[0].id, 17);
  EXPECT_EQ((*run.weapons)[0].damage, 25.0f);
  EXPECT_EQ((*run.weapons)[0].level, 2);

  // 10 percent of 95 heals 9; a second pack stops at the maximum.
  Pass(heal);
  EXPECT_EQ(player->health()->value, 59);
  player->ReplaceHealth(90, 95);
  // 90 + 9 would be 99, so the health is cut to its maximum of 95.
  game().CreateEntity()->AddHealthBoost(player->id()->value, 9);
  Pass(heal);
  EXPECT_EQ(player->health()->value, 95);
}

TEST_F(RunSystemsTest, TheDifficultyRisesOnlyWhenTheRunEndsAfterTheBoss) {
  for (bool bossKilled : {false, true}) {
    // The flags and the difficulty of the first turn would carry over into the second without this
    // reset.
    contexts().Reset();
    contexts().global->SetDifficult(4);
    NextLevelStageSystem next(contexts());
    // The flag is set only in the second turn: the same end of the run leaves difficulty 4 as it
    // is without the boss, and raises it to 5 with him.
    if (bossKilled) game().isBossKilled(true);
    game().isFinishGame(true);
    Pass(next);
    EXPECT_EQ(contexts().global->difficult()->difficulty, bossKilled ? 5 : 4) << bossKilled;
  }
}

TEST_F(RunSystemsTest, TheGameStateSetsTimeAndTheMenuRunsTimeAgain) {
  GameStateSystem states(contexts());
  // Pause and NextStage both stop the game's time, while Finishing lets it run again at full rate.
  game().ReplaceGameState(GameStateComponent::EState::Pause);
  Pass(states);
  EXPECT_EQ(game().timeDelta()->value, 0);
  game().ReplaceGameState(GameStateComponent::EState::NextStage);
  Pass(states);
  EXPECT_EQ(game().timeDelta()->value, 0);
  game().ReplaceGameState(GameStateComponent::EState::Finishing);
  Pass(states);
  EXPECT_EQ(game().timeDelta()->value, 1);

  // Engine time is stopped first, so the scale of 1 checked below can come only from
  // EndOfGameSystem.
  Time::SetTimeScale(0);
  // Gives the run's context something to lose: the end of the game must leave no entity of it
  // behind.
  contexts().totalGame->SetLocation(1, 3);
  contexts().totalGame->SetEnemiesKilled(12);
  EndOfGameSystem end(contexts());
  game().isEndOfGame(true);
  Pass(end);
  EXPECT_EQ(Time::timeScale(), 1);
  std::vector<TotalGameEntity*> left;
  EXPECT_TRUE(contexts().totalGame->GetEntities(left).empty());
  EXPECT_EQ(contexts().global->loadedScene()->level, "MainMenu");
}

TEST_F(RunSystemsTest, TheStageFinishPaysItsBonusAndLoadsTheNextStage) {
  // Starts at location 2, stage 2: the finish moves on to stage 3 and leaves the location
  // unchanged.
  contexts().totalGame->SetLocation(2, 2);
  contexts().totalGame->SetAllRewards(0, 0,
                                      std::make_shared<std::vector<SaveControllerRecords::WeaponObj>>());
  FinishSystem finish(contexts());
  game().isFinishStage(true);
  Pass(finish);
  EXPECT_EQ(contexts().totalGame->location()->stage, 3);
  EXPECT_EQ(contexts().totalGame->location()->currentLocation, 2);
  EXPECT_EQ(contexts().global->loadedScene()->level, "PlayScene");
  // Starts at -1 so that a finish that creates no experience reward is not mistaken for one that
  // pays zero.
  int exp = -1;
  std::vector<GameEntity*> buffer;
  for (GameEntity* e : game().GetEntities(buffer))
    if (e->hasRewardExp()) exp = e->rewardExp()->rewardExp;
  EXPECT_EQ(exp, 615);
}

// A stage's finish may pay one crystal, never more: over many seeds some finishes pay it and the others
// pay nothing. The run's pay-out and the player's own count both read the run's total, so a finish that
// pays twice is seen nowhere else.
TEST_F(RunSystemsTest, AStageFinishPaysAtMostOneCrystal) {
  auto& run = *contexts().totalGame;
  run.SetAllRewards(0, 0, std::make_shared<std::vector<SaveControllerRecords::WeaponObj>>());
  FinishSystem finish(contexts());
  std::multiset<int> paid;
  for (std::uint32_t seed = 1; seed <= 40; ++seed) {
    // The finish draws from the global generator, so seeding it makes each of the 40 outcomes
    // repeatable.
    Random::global().Seed(seed);
    // Each finish moves the run on a stage, so the location is put back to make all turns start
    // alike.
    run.ReplaceLocation(1, 1);
    const int before = run.allRewards()->crystals;
    // The flag is lowered and raised again because it is still set from the turn before; only a
    // fresh change starts another pay-out.
    game().isFinishStage(false);
    game().isFinishStage(true);
    Pass(finish);
    // The total keeps growing over the turns, so the payment is the difference across one pass.
    paid.insert(run.allRewards()->crystals - before);
  }
  // Any payment other than 0 or 1, such as 2 or -1, is missing from both counts and makes their
  // sum fall short of 40.
  EXPECT_EQ(paid.count(0) + paid.count(1), paid.size()) << "a finish paid more than one crystal, or took one";
  EXPECT_GT(paid.count(1), 0u) << "no finish paid a crystal";
  EXPECT_GT(paid.count(0), 0u) << "every finish paid a crystal";
}

TEST_F(RunSystemsTest, TheEndOfTheRunPaysItsRewardsIntoTheProfileAndStopsTime) {
  auto& global = *contexts().global;
  global.SetLevel(3, 100);
  global.SetMoney(50);
  global.SetPremium(2);
  global.SetWeaponsEquip(std::make_shared<std::vector<std::shared_ptr<WeaponsEquipComponent::Character>>>());
  // The weapon is taken from the content rather than written as a fixed id, so the pay-out is sure
  // to find it.
  const auto weapons = SCRWeapons::Instance().WeaponsRare(1, -1);
  ASSERT_FALSE(weapons.empty());
  SaveControllerRecords::WeaponObj found;
  found.id = weapons[0]->id;
  found.level = 4;
  auto list = std::make_shared<std::vector<SaveControllerRecords::WeaponObj>>(1, found);
  contexts().totalGame->SetAllRewards(7, 1, list);
  contexts().totalGame->SetCollectedExp(615);
  auto& changed = global.GetGroup(GlobalMatcher::Money());
  // Created after the starting values are set, so it collects only what the pay-out changes.
  auto collector =
      global.CreateCollector({GlobalMatcher::Money().Added(), GlobalMatcher::Level().Added(),
                              GlobalMatcher::Premium().Added(), GlobalMatcher::WeaponsEquip().Added()});
  FinishGameSystem finish(contexts(), services);
  game().isFinishGame(true);
  Pass(finish);
  // Each reward is added to what the profile held: 100 + 615 experience, 50 + 7 coins and 2 + 1
  // crystals.
  EXPECT_EQ(global.level()->exp, 715);
  EXPECT_EQ(global.money()->Value(), 57);
  EXPECT_EQ(global.premium()->Value(), 3);
  // Money still sits on one entity: the pay-out replaces the value and does not add a second one.
  EXPECT_EQ(changed.count(), 1);
  EXPECT_EQ(collector->count(), 4);  // each replaced, so the mirrors copy them into the save
  std::vector<GlobalEntity*> buffer;
  int requests = 0;
  // Weapons are not put into the inventory directly. Each becomes a request entity that names the
  // weapon, its level and the character type it belongs to.
  for (GlobalEntity* e : global.GetEntities(buffer))
    if (e->hasWeaponToInventory()) {
      ++requests;
      EXPECT_EQ(e->weaponToInventory()->weaponId, found.id);
      EXPECT_EQ(e->weaponToInventory()->player, weapons[0]->type);
      EXPECT_EQ(e->weaponToInventory()->level, 4);
    }
  EXPECT_EQ(requests, 1);
  EXPECT_EQ(game().gameState()->state, GameStateComponent::EState::Finish);
}

// A run weapon whose id the content lacks (an old save, changed content) is logged and left out; the coins
// and the other weapons are still paid.
TEST_F(RunSystemsTest, ThePayOutSkipsAWeaponTheContentLacks) {
  auto& global = *contexts().global;
  global.SetMoney(50);
  const auto weapons = SCRWeapons::Instance().WeaponsRare(1, -1);
  ASSERT_FALSE(weapons.empty());
  // The unknown weapon comes first, so a pay-out that stopped at it would lose the valid one and
  // fail the test.
  auto list = std::make_shared<std::vector<SaveControllerRecords::WeaponObj>>(2);
  (*list)[0].id = 987654;
  (*list)[1].id = weapons[0]->id;
  contexts().totalGame->SetAllRewards(7, 0, list);
  FinishGameSystem finish(contexts(), services);
  game().isFinishGame(true);
  // Empties the log so that only errors from the pay-out are counted.
  h.ClearLog();
  Pass(finish);
  EXPECT_EQ(global.money()->Value(), 57);
  std::vector<int> granted;
  std::vector<GlobalEntity*> buffer;
  for (GlobalEntity* e : global.GetEntities(buffer))
    if (e->hasWeaponToInventory()) granted.push_back(e->weaponToInventory()->weaponId);
  EXPECT_EQ(granted, std::vector<int>{weapons[0]->id});
  int errors = 0;
  // Counts only errors that name the unknown id; one is expected, so the loss is reported but not
  // repeated.
  for (const auto& m : h.log())
    errors += m.type == LogType::Error && m.message.find("987654") != std::string::npos;
  EXPECT_EQ(errors, 1);
  EXPECT_EQ(game().gameState()->state, GameStateComponent::EState::Finish);
}

// Near the largest amounts a later load accepts, the pay-out stops at them instead of passing them (the
// next start would refuse the record and the player would lose it all).
TEST_F(RunSystemsTest, ThePayOutStopsAtTheLargestAmountsALoadAccepts) {
  auto& global = *contexts().global;
  // Each start lies closer to its limit than the reward is large: room for 10 with 615 experience
  // to come, for 3 with 7 coins, and for none with 1 crystal.
  global.SetLevel(3, ProgressLimits::kMaxExp - 10);
  global.SetMoney(ProgressLimits::kMaxCurrency - 3);
  global.SetPremium(ProgressLimits::kMaxCurrency);
  // The weapon list is null here, and the pay-out must still go through.
  contexts().totalGame->SetAllRewards(7, 1, nullptr);
  contexts().totalGame->SetCollectedExp(615);
  FinishGameSystem finish(contexts(), services);
  game().isFinishGame(true);
  Pass(finish);
  EXPECT_EQ(global.level()->exp, ProgressLimits::kMaxExp);
  EXPECT_EQ(global.money()->Value(), ProgressLimits::kMaxCurrency);
  EXPECT_EQ(global.premium()->Value(), ProgressLimits::kMaxCurrency);
}

// The end of a run reaches the file, whichever way the run ends: its flag set before the pay-out's pass
// (death, the finish button after the boss) or after it (the pause window's exit pays out a pass late).
// The frame is played out as the game runs it; a stand-in for the money mirror of "Global" copies Money
// into the record at the start of each frame. After every frame a new store is opened over the file, as
// after a kill.
TEST_F(RunSystemsTest, TheEndOfRunSaveHoldsThePayOut) {
  struct Path {
    const char* name;
    bool flaggedAfterThePayOut;
  };
  for (const Path path : {Path{"death, finish, boss", false}, Path{"exit from the pause window", true}}) {
    SCOPED_TRACE(path.name);
    auto& global = *contexts().global;
    SaveController& save = SaveController::Instance();
    // Replace is used because the contexts are not reset between the two paths, so the second turn
    // finds the first turn's values in place.
    global.ReplaceMoney(50);
    save.GameProgress.money = 50;
    // Puts 50 on the file before the run ends, so every later reading is either that or the paid
    // total.
    SaveController::SaveAndFlush();
    contexts().totalGame->ReplaceAllRewards(7, 0, nullptr);
    game().ReplaceGameState(GameStateComponent::EState::Game);
    game().isFinishGame(false);
    FinishGameSystem payOut(contexts(), services);
    FinishSave finishSave(contexts());
    // Created after Money is back at 50, so that this reset does not count as a change for the
    // mirror.
    auto moneyChanged = global.CreateCollector({GlobalMatcher::Money().Added()});
    // Reads the coins through a new store opened on the file, so values that are only in memory do
    // not count.
    auto storedCoins = [this] {
      const Preferences file(h.engine().preferences().file());
      return Json::parse(file.GetString(SaveController::KeyOf<SaveController::Progress>("GameProgress")))
          .at("money")
          .get<int>();
    };
    std::vector<int> stored;
    // Flagged before the pay-out, the coins are paid in frame 0 and mirrored into the record in
    // frame 1. Flagged after it, they are paid in frame 1 and mirrored in frame 2. A save written
    // as soon as the flag is seen would therefore still hold 50, and six frames leave room for
    // both paths.
    for (int frame = 0; frame < 6; ++frame) {
      if (moneyChanged->count() > 0) save.GameProgress.money = global.money()->Value();  // "Global"
      moneyChanged->ClearCollectedEntities();
      if (frame == 0 && !path.flaggedAfterThePayOut) game().isFinishGame(true);  // "Update"
      Pass(payOut);
      // The pay-out's pass is already over for this frame, so it first sees the flag in the next
      // one, while the save system sees it at once.
      if (frame == 0 && path.flaggedAfterThePayOut) game().isFinishGame(true);
      Pass(finishSave);  // "Global Clean"
      SaveController::EndOfFrame();
      stored.push_back(storedCoins());
    }
    EXPECT_EQ(stored.back(), 57) << "the run's coins are on the file";
    // The file may lag behind, but it must never hold anything other than the old amount or the
    // full new one.
    for (int coins : stored) EXPECT_TRUE(coins == 50 || coins == 57) << coins;
    EXPECT_FALSE(SaveController::flushRequested()) << "one write per finished run";
  }
}

}  // namespace
}  // namespace quarnel::levels

namespace quarnel::levels {
namespace {

// Adds the pool and the physics service, which the loot needs to be thrown and caught, to the
// set-up of RunSystemsTest.
class PickupTest : public RunSystemsTest {
 protected:
  PickupTest() {
    services.pool = std::make_unique<PoolService>(contexts(), *services.engine);
    services.physics = std::make_unique<EnginePhysicsService>(contexts(), *services.engine);
    services.pool->InitPool();
  }

  GameEntity* PlayerAt(Vector3 at) {
    SceneObject& object = Objects::Create("Player");
    object.SetLayer(Layer("Player"));
    // The position is given to the scene object here and to the entity below, so both agree
    // without a system to copy one to the other.
    object.transform().SetPosition(at);
    object.AddComponent<EngineView>();
    GameEntity* player = game().CreateEntity();
    services.view->RegisterView(player, object);
    player->isPlayer(true);
    player->ReplacePosition(at);
    return player;
  }

  // The pickups thrown since the last call: entities with RewardObj.
  std::vector<GameEntity*> Pickups() {
    std::vector<GameEntity*> buffer, found;
    for (GameEntity* e : game().GetEntities(buffer))
      if (e->hasRewardObj()) found.push_back(e);
    return found;
  }
};

TEST_F(PickupTest, LootIsThrownCaughtByTheMagnetAndFliesToThePlayer) {
  GameEntity* player = PlayerAt({0, 0, 0});
  LoadMoneyObj(contexts(), services, COINID, 5, {3, 0.5f, 0}, 0);
  LoadMoneyObj(contexts(), services, HEALTHID, 10, {3, 0.5f, 0}, 0);
  const auto pickups = Pickups();
  ASSERT_EQ(pickups.size(), 2u);
  // The test relies on the context's order, in which the coin, thrown first, comes first.
  GameEntity* coin = pickups[0];
  GameEntity* pack = pickups[1];
  EXPECT_EQ(coin->rewardObj()->rewardId, COINID);
  EXPECT_EQ(coin->rewardObj()->value, 5);
  EXPECT_EQ(coin->attachEntities()->entities->size(), 1u);  // the model; a coin has no effect
  EXPECT_EQ(pack->attachEntities()->entities->size(), 2u);  // the model and its glow
  ASSERT_TRUE(coin->hasRigidbody());
  EXPECT_FALSE(coin->rigidbody()->rigid->isKinematic);
  EXPECT_EQ(coin->view()->view->Go()->layer(), Layer("Reward"));

  CollectRewardSystem magnet(contexts(), services);
  RewardToPlayerSystem flight(contexts());
  // Both pickups lie within reach of the player, so at 1.5 seconds their age alone keeps the
  // magnet from taking them; at exactly 2.0 it does.
  for (GameEntity* p : pickups) p->ReplaceTime(1.5f);
  coin->rigidbody()->rigid->isKinematic = true;  // hold them where they are for the cast
  pack->rigidbody()->rigid->isKinematic = true;
  coin->view()->view->Position({3, 0.5f, 0});
  pack->view()->view->Position({3, 0.5f, 0});
  // A fixed step between moving the bodies and the magnet's pass lets the physics cast find them
  // at their new place.
  h.StepFixed();
  Pass(magnet);
  EXPECT_FALSE(coin->hasCollectReward());  // younger than two seconds
  for (GameEntity* p : pickups) p->ReplaceTime(2.0f);
  Pass(magnet);
  ASSERT_TRUE(coin->hasCollectReward());
  EXPECT_TRUE(pack->hasCollectReward());
  // The catch restarts the pickup's clock and takes it off the Reward layer.
  EXPECT_EQ(coin->time()->value, 0);
  EXPECT_EQ(coin->view()->view->Go()->layer(), Layer("Water"));
  // The test made the body kinematic earlier, so this shows that the catch leaves it so.
  EXPECT_TRUE(coin->rigidbody()->rigid->isKinematic);

  // The limit of 120 passes makes a pickup that never arrives fail the test instead of hanging it.
  for (int pass = 0; pass < 120 && !coin->hasCollectedReward(); ++pass) Pass(flight);
  ASSERT_TRUE(coin->hasCollectedReward());
  EXPECT_EQ(coin->collectedReward()->id, COINID);
  EXPECT_EQ(coin->collectedReward()->value, 5);
  // Compares the squared distance with 1, so the pickup must have ended within one unit of the
  // player.
  const Vector3 left = coin->view()->view->Position() - player->position()->Value();
  EXPECT_LT(left.x * left.x + left.y * left.y + left.z * left.z, 1.0f);
}

TEST_F(PickupTest, ADroppedWeaponShowsItsModelAndTheGlowOfItsRarity) {
  const auto weapons = SCRWeapons::Instance().WeaponsRare(0, -1);
  ASSERT_FALSE(weapons.empty());
  LoadMoneyObj(contexts(), services, weapons[0]->id, 30, {0, 0.5f, 0}, 3);
  const auto pickups = Pickups();
  ASSERT_EQ(pickups.size(), 1u);
  EXPECT_EQ(pickups[0]->rewardObj()->level, 3);
  // The model and the glow, as for a health pack; a coin has the model alone.
  EXPECT_EQ(pickups[0]->attachEntities()->entities->size(), 2u);
  EXPECT_NE(Objects::Find("EffectLoot"), nullptr);
}

// A reward's weapons: the pickup value is the damage's integer part, saturated (NaN gives 0); a weapon id
// the content lacks is logged and skipped, the rest of the reward still drops.
TEST_F(PickupTest, RewardWeaponsSaturateTheirDamageAndSkipUnknownIds) {
  const auto weapons = SCRWeapons::Instance().WeaponsRare(0, -1);
  ASSERT_FALSE(weapons.empty());
  constexpr int kUnknown = 987654;
  // Makes sure the content really lacks this id; otherwise the skipping would not be tested at
  // all.
  ASSERT_EQ(SCRWeapons::Instance().Find(kUnknown), nullptr);
  struct Drop {
    int id;
    float damage;
    int value;
  };
  // 1e20 is beyond an int and becomes its maximum, NaN becomes 0, and 41.9 is cut to 41. The value
  // in the first row is never compared, since that weapon must not drop.
  const Drop drops[] = {{kUnknown, 30, 0},
                        {weapons[0]->id, 1e20f, std::numeric_limits<int>::max()},
                        {weapons[0]->id, std::numeric_limits<float>::quiet_NaN(), 0},
                        {weapons[0]->id, 41.9f, 41}};
  auto list = std::make_shared<std::vector<SaveControllerRecords::WeaponObj>>();
  for (const Drop& d : drops) {
    SaveControllerRecords::WeaponObj w;
    w.id = d.id;
    w.damage = d.damage;
    list->push_back(w);
  }
  RewardSystem rewards(contexts(), services);
  game().CreateEntity()->AddReward({0, 0.5f, 0}, 2, list);
  h.ClearLog();
  Pass(rewards);

  std::vector<int> values;
  int coins = 0;
  for (GameEntity* p : Pickups()) {
    // Coins are summed rather than listed, so the check holds however many pickups the amount of 2
    // is split into.
    if (p->rewardObj()->rewardId == COINID)
      coins += p->rewardObj()->value;
    else
      values.push_back(p->rewardObj()->value);
  }
  EXPECT_EQ(coins, 2);
  // The remaining weapons keep the order of the reward's list, with no gap or placeholder for the
  // unknown one.
  EXPECT_EQ(values, (std::vector<int>{std::numeric_limits<int>::max(), 0, 41}));
  int errors = 0;
  for (const auto& m : h.log())
    errors += m.type == LogType::Error && m.message.find(std::to_string(kUnknown)) != std::string::npos;
  EXPECT_EQ(errors, 1);
}

}  // namespace
}  // namespace quarnel::levels
