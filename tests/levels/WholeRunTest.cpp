// A whole run over real frames with the shipped content and every play tree of the levels, combat and the
// AI: three stages walked arena by arena, the boss of stage 3 woken, fighting and killed, the pay-out kept
// in the stored preferences and the return to the menu. The test stands in for the player's legs (it
// teleports the player) and for the interface's two buttons (finish, close the result).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "ai/RegisterAi.h"
#include "combat/RegisterCombat.h"
#include "combat/damage/DamageRequest.h"
#include "data/ContextsRoot.h"
#include "data/generated/Game/Game.h"
#include "data/generated/Global/Global.h"
#include "data/generated/TotalGame/TotalGame.h"
#include "data/generated/components/GameArenaComponents.h"
#include "data/generated/components/GameCharacterComponents.h"
#include "data/generated/components/GameSceneComponents.h"
#include "data/generated/components/GlobalComponents.h"
#include "data/generated/components/TotalgameComponents.h"
#include "levels/ArenaBehaviours.h"
#include "levels/RegisterLevels.h"
#include "platform/core/Time.h"
#include "platform/engine/Objects.h"
#include "platform/engine/Preferences.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/SceneObject.h"
#include "platform/render/RenderWorld.h"
#include "platform/ui/UiSystem.h"
#include "runtime/core/GameRegistry.h"
#include "runtime/core/IView.h"
#include "runtime/core/Services.h"
#include "runtime/roots/GlobalController.h"
#include "runtime/roots/RuntimeTypes.h"
#include "runtime/save/SaveController.h"
#include "runtime/view/EngineView.h"
#include "tests/support/EngineHarness.h"
#include "tests/support/SourceDir.h"

namespace quarnel::levels {
namespace {

testing::HarnessOptions ShippedContent() {
  testing::HarnessOptions options;
  options.contentDir = quarnel::testing::SourceDir() / "content";
  options.seed = 5;
  return options;
}

class WholeRunTest : public ::testing::Test {
 protected:
  WholeRunTest() : h(ShippedContent()) {
    RegisterPlatformTypes();
    RegisterRuntimeTypes();
    GameRegistry& registry = GameRegistry::global();
    if (!registry.Has("ArenaFeature")) {
      RegisterLevels(registry);
      RegisterCombat(registry);
      RegisterAi(registry);
      RegisterAiArenaMembers(registry);
    }
    render::RenderWorld::Of(h.engine()).Install(h.engine(), {render::DisplayMode::None, 480, 360, false});
    ui::UiSystem::Install(h.engine());
    Contexts::sharedInstance().Reset();
  }

  GameContext& game() { return *Contexts::sharedInstance().game; }
  TotalGameContext& run() { return *Contexts::sharedInstance().totalGame; }
  GlobalContext& global() { return *Contexts::sharedInstance().global; }

  template <class Done>
  bool StepUntil(Done done, int maxFrames) {
    for (int frame = 0; frame < maxFrames; ++frame) {
      if (done()) return true;
      h.Step();
    }
    return done();
  }

  GameEntity* Player() {
    auto& players = game().GetGroup(GameMatcher::Player());
    return players.count() == 1 ? players.GetSingleEntity() : nullptr;
  }
  GameEntity* ById(int id) { return ContextsExtensions::GetEntityWithId(&game(), id); }

  // The play scene of `stage` stands: its arenas are filled and the player is there, made sturdy.
  void WaitForStage(int stage) {
    auto& arenas = game().GetGroup(ecs::AllOf(GameMatcher::Arena(), GameMatcher::Spawner()));
    ASSERT_TRUE(StepUntil(
        [&] {
          GameEntity* player = Player();
          return run().hasLocation() && run().location()->stage == stage && arenas.count() == 3 && player &&
                 player->hasView() && player->hasHealth() &&
                 // The old stage's won arenas stay until its scene is gone.
                 std::none_of(arenas.GetEntities().begin(), arenas.GetEntities().end(),
                              [](GameEntity* a) { return a->hasSpawnArenaEnemies() || a->isArenaWon(); });
        },
        600))
        << "stage " << stage << " did not stand";
    Player()->ReplaceHealth(1e7f, 1e7f);
  }

  void Teleport(Vector3 to) {
    GameEntity* player = Player();
    ASSERT_NE(player, nullptr);
    player->view()->view->Position(to);
    if (player->hasPosition()) player->ReplacePosition(to);
  }

  // One hit through the combat's damage requests, big enough to kill.
  void Kill(GameEntity* enemy) {
    DamageRequest request;
    request.target = enemy;
    request.amount = enemy->health()->value + 1;
    MakeDamageRequest(game(), *GlobalController::Instance().services().id, request);
  }

  bool DoorsClosed(const ArenaAreaController& controller) {
    return !controller.blocks.empty() && std::all_of(controller.blocks.begin(), controller.blocks.end(),
                                                     [](SceneObject* door) { return door->activeSelf(); });
  }

  // The player walks into the arena: its doors close and its enemies wake; they fight a while, then the test
  // kills them one by one and the doors open again.
  void WinArena(GameEntity* arena, Vector3 at) {
    const ArenaAreaController& controller = *arena->arena()->controller;
    const std::vector<int> enemies = *arena->arena()->enemies;
    ASSERT_FALSE(enemies.empty()) << Log();
    Teleport(at);
    ASSERT_TRUE(StepUntil([&] { return arena->isArenaActivated(); }, 30)) << "the arena did not wake";
    h.Step();
    EXPECT_TRUE(DoorsClosed(controller));
    for (int id : enemies) {
      GameEntity* enemy = ById(id);
      ASSERT_NE(enemy, nullptr);
      EXPECT_TRUE(enemy->isAIActivated());
    }
    h.Step(60);
    for (int id : enemies) {
      GameEntity* enemy = ById(id);
      if (enemy && !enemy->hasDead()) Kill(enemy);
      h.Step();
    }
    ASSERT_TRUE(StepUntil([&] { return arena->isArenaWon(); }, 60)) << "the arena was not won";
    h.Step(2);
    EXPECT_FALSE(arena->isArenaActivated());
    for (SceneObject* door : controller.blocks) EXPECT_FALSE(door->activeSelf());
  }

  void WinEveryArena() {
    auto& arenas = game().GetGroup(ecs::AllOf(GameMatcher::Arena(), GameMatcher::Spawner()));
    const std::vector<GameEntity*> all(arenas.GetEntities().begin(), arenas.GetEntities().end());
    for (GameEntity* arena : all) {
      const Vector3 centre = arena->spawner()->spawner->object().transform().position();
      WinArena(arena, centre + Vector3{0, 1, 0});
      if (::testing::Test::HasFatalFailure()) return;
    }
  }

  std::string Log() const {
    std::string text;
    for (const auto& m : h.log())
      if (m.type != LogType::Log) text += m.message + "\n";
    return text;
  }

  testing::EngineHarness h;
};

// A run in each shipped location, picked by the difficulty as the menu's Play does, and the boss it ends
// with.
struct LocationRun {
  int difficulty;
  const char* boss;
  bool (*isBoss)(GameEntity*);
};
void PrintTo(const LocationRun& run, std::ostream* out) {
  *out << "difficulty " << run.difficulty << ", " << run.boss;
}
class WholeRunInEveryLocation : public WholeRunTest, public ::testing::WithParamInterface<LocationRun> {};

INSTANTIATE_TEST_SUITE_P(
    ShippedLocations, WholeRunInEveryLocation,
    ::testing::Values(LocationRun{0, "clock boss", [](GameEntity* e) { return e->isAiClock(); }},
                      LocationRun{1, "fat boss", [](GameEntity* e) { return e->isFatBoss(); }},
                      LocationRun{2, "illusionist", [](GameEntity* e) { return e->hasIllusionist(); }}),
    [](const ::testing::TestParamInfo<LocationRun>& info) {
      return "Difficulty" + std::to_string(info.param.difficulty);
    });

TEST_P(WholeRunInEveryLocation, ThreeStagesTheBossThePayOutAndTheMenu) {
  SaveController::Instance().GameProgress.stagePassed = GetParam().difficulty;
  ASSERT_TRUE(h.LoadScene("PlayScene"));
  int kills = 0;
  for (int stage = 1; stage <= 2; ++stage) {
    WaitForStage(stage);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(run().location()->currentLocation, GetParam().difficulty + 1);
    EXPECT_TRUE(Objects::FindAllOfType<BossArenaController>().empty()) << "stage " << stage;
    WinEveryArena();
    ASSERT_FALSE(HasFatalFailure());
    kills = run().enemiesKilled()->value;
    // The finish room loads the next stage.
    const std::vector<FinishTrigger*> finishes = Objects::FindAllOfType<FinishTrigger>();
    ASSERT_EQ(finishes.size(), 1u);
    Teleport(finishes[0]->object().transform().position() + Vector3{0, 1, 0});
  }
  WaitForStage(3);
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_GT(kills, 0);
  EXPECT_TRUE(Objects::FindAllOfType<FinishTrigger>().empty());
  WinEveryArena();
  ASSERT_FALSE(HasFatalFailure());

  // Stage 3's boss room holds the location's boss, asleep until the player walks in.
  auto& bossRooms = game().GetGroup(ecs::AllOf(GameMatcher::BossArena(), GameMatcher::Arena()));
  ASSERT_EQ(bossRooms.count(), 1);
  GameEntity* room = bossRooms.GetSingleEntity();
  ASSERT_EQ(room->arena()->enemies->size(), 1u);
  GameEntity* boss = ById(room->arena()->enemies->front());
  ASSERT_NE(boss, nullptr);
  EXPECT_TRUE(boss->isBoss());
  EXPECT_FALSE(boss->isAIActivated());
  EXPECT_TRUE(GetParam().isBoss(boss)) << "expected the " << GetParam().boss;
  ASSERT_TRUE(StepUntil([&] { return boss->hasView(); }, 30));
  const Vector3 spawn = room->bossArena()->spawnPoint;
  // The room has its own walkable floor: the boss walks there, and its jumps and copies land there, not in
  // the nearest arena behind the closed gate.
  for (const Vector3 offset :
       {Vector3{0, 0, 0}, Vector3{8, 0, 0}, Vector3{-8, 0, 0}, Vector3{0, 0, 8}, Vector3{0, 0, -8}}) {
    Vector3 onMesh;
    ASSERT_TRUE(GlobalController::Instance().services().navigation->SamplePosition(spawn + offset, onMesh));
    EXPECT_LT((onMesh - (spawn + offset)).magnitude(), 1) << "offset " << offset.x << ", " << offset.z;
  }
  Teleport(spawn + Vector3{0, 1, -6});
  ASSERT_TRUE(StepUntil([&] { return room->isArenaActivated(); }, 30)) << "the boss room did not wake";
  h.Step();
  EXPECT_TRUE(boss->isAIActivated());
  EXPECT_TRUE(DoorsClosed(*room->arena()->controller));

  // The boss fights: every other enemy of the stage is dead, so the player's wounds over twenty seconds are
  // the boss's doing (the illusionist opens with ten seconds of hops before its first sure hit).
  const float sturdy = Player()->health()->value;
  h.Step(1200);
  ASSERT_FALSE(boss->hasDead());
  EXPECT_LT(Player()->health()->value, sturdy) << "the boss never hurt the player";
  EXPECT_FALSE(game().isBossKilled());

  Kill(boss);
  ASSERT_TRUE(StepUntil([&] { return game().isBossKilled() && room->isArenaWon(); }, 60));
  h.Step(2);
  for (SceneObject* door : room->arena()->controller->blocks) EXPECT_FALSE(door->activeSelf());

  // The interface's finish button ends the run: the pay-out reaches the profile and the stored preferences.
  const int moneyBefore = global().money()->Value();
  const int difficultyBefore = global().difficult()->difficulty;
  const int collected = run().allRewards()->collected;
  const int expBefore = global().level()->exp;
  const int exp = run().collectedExp()->exp;
  EXPECT_GE(exp, 500 + 615) << "the two stage finishes pay their bonus, kills add to it";
  game().isFinishGame(true);
  h.Step(3);
  EXPECT_EQ(global().money()->Value(), moneyBefore + collected);
  EXPECT_EQ(global().level()->exp, expBefore + exp);
  EXPECT_EQ(global().difficult()->difficulty, difficultyBefore + 1);
  const std::string saved = h.engine().preferences().GetString("SaveController+Progress+GameProgress");
  EXPECT_NE(saved.find("\"money\":" + std::to_string(moneyBefore + collected)), std::string::npos) << saved;

  // Closing the result window leaves the run for the menu.
  game().isEndOfGame(true);
  ASSERT_TRUE(StepUntil([&] { return h.engine().scenes().activeScene().name() == "MainMenu"; }, 300));
  EXPECT_FALSE(run().hasLocation());
  EXPECT_EQ(Time::timeScale(), 1);
  EXPECT_FALSE(h.Logged(LogType::Exception, ""));
}

}  // namespace
}  // namespace quarnel::levels

namespace quarnel::levels {
namespace {

TEST_F(WholeRunTest, CulledSleepingEnemiesKeepTheirObjectsWhileMoreEnemiesAreMadeFromThePool) {
  ASSERT_TRUE(h.LoadScene("PlayScene"));
  WaitForStage(1);
  ASSERT_FALSE(HasFatalFailure());
  auto& enemies = game().GetGroup(ecs::AllOf(GameMatcher::AI(), GameMatcher::View()));
  ASSERT_TRUE(StepUntil(
      [&] {
        return std::any_of(enemies.GetEntities().begin(), enemies.GetEntities().end(),
                           [](GameEntity* e) { return e->isDisable(); });
      },
      60))
      << "no sleeping enemy was culled";

  // Another arena's worth of the same models, handed out by the pool while the culled ones are switched off.
  auto& arenas = game().GetGroup(ecs::AllOf(GameMatcher::Arena(), GameMatcher::Spawner()));
  for (GameEntity* arena : arenas.GetEntities()) arena->ReplaceSpawnArenaEnemies(12, 1, 0, false);
  h.Step(30);
  ASSERT_GT(enemies.count(), 30);
  std::set<const SceneObject*> objects;
  int culled = 0;
  for (GameEntity* enemy : enemies.GetEntities()) {
    SceneObject* object = enemy->view()->view->Go();
    ASSERT_NE(object, nullptr);
    EXPECT_TRUE(objects.insert(object).second) << "two enemies share " << object->name();
    const auto* view = object->GetComponent<EngineView>();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->Entity(), enemy) << "a culled enemy's object went to another entity";
    culled += enemy->isDisable() ? 1 : 0;
  }
  EXPECT_GT(culled, 0);
}

}  // namespace
}  // namespace quarnel::levels
