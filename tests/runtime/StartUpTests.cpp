// Start-up of the global controller and of the play scene.
#include <gtest/gtest.h>

#include "data/generated/Game/Game.h"
#include "data/generated/Global/Global.h"
#include "data/generated/TotalGame/TotalGame.h"
#include "data/generated/components/GameArenaComponents.h"
#include "data/generated/components/GameSceneComponents.h"
#include "data/generated/components/GlobalComponents.h"
#include "platform/core/Error.h"
#include "platform/core/Time.h"
#include "platform/engine/Device.h"
#include "platform/engine/Objects.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "runtime/core/EngineServices.h"
#include "runtime/core/GameRegistry.h"
#include "runtime/debug/DeveloperMode.h"
#include "runtime/roots/GameController.h"
#include "runtime/roots/GlobalController.h"
#include "tests/runtime/RuntimeFixture.h"

// Adds nothing to the fixture. The tests choose between StartIn, a bare LoadScene and
// GlobalController::Init, depending on how much of the start-up may have run before they look.
class StartUpTest : public RuntimeFixture {};

namespace {
// Keeps the values in order of arrival, so a test can check how often the event came as well as
// what it carried.
class MoneyListener final : public IAnyMoneyListener {
 public:
  void OnAnyMoney(GlobalEntity*, int value) override { values.push_back(value); }
  std::vector<int> values;
};
}  // namespace

TEST_F(StartUpTest, TheMenuStartsTheGlobalControllerWithTheProfile) {
  StartIn("MainMenu");
  GlobalController* controller = GlobalController::current();
  ASSERT_NE(controller, nullptr);
  EXPECT_EQ(&GlobalController::Instance(), controller);
  EXPECT_EQ(controller->object().name(), "__GlobalController");
  auto& global = *contexts().global;
  // Fatal, because the lines below read through the level and levelStats pointers.
  ASSERT_TRUE(global.hasMoney() && global.hasLevel() && global.hasDifficult() && global.hasChoosenHero() &&
              global.hasChestProgress() && global.hasLevelStats());
  EXPECT_EQ(global.level()->value, 1);
  EXPECT_EQ(global.levelStats()->upgrageLvl, 1);
  EXPECT_EQ(global.levelStats()->setUpgrades, -1);
  EXPECT_EQ(h.engine().device().targetFrameRate(), 60);
  EXPECT_EQ(h.engine().device().sleepTimeout(), -1);
  // It survives the change to another scene.
  ASSERT_TRUE(h.LoadScene("EmptyScene"));
  EXPECT_EQ(GlobalController::current(), controller);
}

// Components find the run's services through their engine while the controller lives, and none after.
TEST_F(StartUpTest, TheControllerHandsItsServicesToItsEngineForItsLifetime) {
  // Without a controller the lookup answers null, which is what components must be ready for.
  EXPECT_EQ(ServicesOf(h.engine()), nullptr);
  StartIn("MainMenu");
  GlobalController* controller = GlobalController::current();
  ASSERT_NE(controller, nullptr);
  EXPECT_EQ(ServicesOf(h.engine()), &controller->services());
  quarnel::Objects::Destroy(controller->object());
  // A frame is stepped before the lookup, so a destruction that is put off until the end of the
  // frame is covered as well.
  h.Step();
  EXPECT_EQ(ServicesOf(h.engine()), nullptr);
}

TEST_F(StartUpTest, TheProfileValuesReachTheChangeEventsOnTheFirstFrame) {
  // Init builds the controller without loading a scene. That lets the listener join after the
  // profile is copied in but before the first frame, when the change events go out.
  auto& controller = GlobalController::Init();
  MoneyListener listener;
  contexts().global->CreateEntity()->AddAnyMoneyListener(&listener);
  EXPECT_TRUE(listener.values.empty());
  h.Step();
  // Exactly one event with 0: a starting value of zero is still announced, and it is not announced
  // twice.
  EXPECT_EQ(listener.values, std::vector<int>{0});
  (void)controller;
}

// No menu has run before, so the play scene itself has to bring up the global controller and pick
// a location, beginning at stage 1.
TEST_F(StartUpTest, StartingDirectlyInThePlaySceneWorks) {
  StartIn("PlayScene");
  ASSERT_NE(GlobalController::current(), nullptr);
  auto& game = *contexts().game;
  EXPECT_TRUE(contexts().global->isLoaded());
  ASSERT_TRUE(game.hasGameState());
  EXPECT_EQ(game.gameState()->state, GameStateComponent::EState::Game);
  EXPECT_TRUE(game.hasPool());
  EXPECT_TRUE(game.hasLocationConfig());
  ASSERT_TRUE(contexts().totalGame->hasLocation());
  EXPECT_EQ(contexts().totalGame->location()->stage, 1);
  EXPECT_EQ(game.GetGroup(GameMatcher::MinimapCamer()).count(), 1u);
  EXPECT_NE(h.engine().scenes().GetSceneByName("HUD"), nullptr);
}

TEST_F(StartUpTest, NoPlaySystemRunsBeforeTheFrameAfterTheHudLoaded) {
  // A bare load, because StartIn would step past the very frames this test watches.
  ASSERT_TRUE(h.LoadScene("PlayScene"));
  // An aged entity shows the first pass of "Update" (its "Service" feature ages it).
  GameEntity* probe = contexts().game->CreateEntity();
  probe->AddTime(0);
  int hudFrame = -1;
  int firstPass = -1;
  for (int frame = 0; frame < 20 && firstPass < 0; ++frame) {
    // The flag is checked up to the frame that shows the HUD; after that it may be set, so the
    // check stops.
    if (hudFrame < 0) {
      EXPECT_FALSE(contexts().global->isLoaded()) << "frame " << frame;
    }
    h.Step();
    if (hudFrame < 0 && h.engine().scenes().GetSceneByName("HUD")) hudFrame = frame;
    // The time starts at 0 and grows when "Update" runs. With the HUD seen after step 2, ageing
    // first seen after step 3 passes, while ageing in step 2 itself fails the comparison below.
    if (probe->time()->value > 0) firstPass = frame;
  }
  ASSERT_GE(hudFrame, 0);
  ASSERT_GE(firstPass, 0);
  EXPECT_GT(firstPass, hudFrame);
  EXPECT_TRUE(contexts().global->isLoaded());
}

TEST_F(StartUpTest, ALocationKeptFromTheLastStageIsNotPickedAgain) {
  // Set before the start-up, with a stage other than the 1 that a start without a location gets,
  // so a fresh pick would show in the values.
  contexts().totalGame->SetLocation(3, 2);
  StartIn("PlayScene");
  EXPECT_EQ(contexts().totalGame->location()->currentLocation, 3);
  EXPECT_EQ(contexts().totalGame->location()->stage, 2);
}

TEST_F(StartUpTest, TheRegisteredStartUpStepsReplaceTheirPlaceholders) {
  auto& registry = GameRegistry::global();
  // The registry is shared by the whole process and the hooks below refer to locals of this test.
  // A destructor takes them out even when a fatal assertion returns early; registering null brings
  // the placeholder back.
  struct Restore {
    ~Restore() {
      auto& registry = GameRegistry::global();
      registry.locationIndexForDifficulty.Register(nullptr);
      registry.applyLocationLook.Register(nullptr);
      registry.buildLevel.Register(nullptr);
    }
  } restore;
  int lookOf = -1;
  int levelSteps = 0;
  Services* levelServices = nullptr;
  registry.locationIndexForDifficulty.Register([](int) { return 4; });
  registry.applyLocationLook.Register([&](Contexts&, Services&, int location) { lookOf = location; });
  registry.buildLevel.Register(
      [&](Contexts&, Services& services, std::shared_ptr<bool> finished) -> quarnel::Routine {
        levelServices = &services;
        ++levelSteps;
        // Suspends between the two counts, so levelSteps reaches 2 only when the start-up resumes
        // the routine in a later frame instead of just starting it.
        co_await quarnel::NextFrame{};
        ++levelSteps;
        *finished = true;
      });
  StartIn("PlayScene");
  // The stored location is the index plus one: the hook answers 4, the location becomes 5, and the
  // look hook is given 5 as well.
  EXPECT_EQ(contexts().totalGame->location()->currentLocation, 5);
  EXPECT_EQ(lookOf, 5);
  EXPECT_EQ(levelSteps, 2);
  EXPECT_EQ(levelServices, &GlobalController::Instance().services());
}

TEST_F(StartUpTest, TheBoosterShortcutNeedsDeveloperMode) {
  StartIn("PlayScene");
  // The first tap comes with developer mode off and must change nothing; the same key is tapped
  // again once the mode is on.
  h.TapKey(quarnel::Key::P);
  h.Step();
  EXPECT_FALSE(contexts().game->isBoosterTaken());
  DeveloperMode::Set(true);
  h.TapKey(quarnel::Key::P);
  h.Step();
  // Switched off before the expectation, as the setting is static and would otherwise stay on for
  // the tests that follow.
  DeveloperMode::Set(false);
  EXPECT_TRUE(contexts().game->isBoosterTaken());
}

TEST_F(StartUpTest, EachFrameRunsGlobalThenUpdate) {
  StartIn("PlayScene");
  std::string order;
  contexts().global->CreateEntity()->AddEnumerator([&order] {
    // Returning true keeps the enumerator alive for the next frame, which the three G below depend
    // on.
    order += "G";
    return true;
  });
  struct Mark : quarnel::ecs::IExecuteSystem {
    std::string* order;
    void Execute() override { *order += "U"; }
  };
  auto feature = std::make_shared<Feature>("Mark");
  auto mark = std::make_shared<Mark>();
  // Must be set before the feature is handed over: the pointer has no initial value and Execute
  // writes through it.
  mark->order = &order;
  feature->Add(mark);
  contexts().game->CreateEntity()->AddAddCustomFeature(feature);
  h.Step(3);
  // Three frames, each adding G from the Global tree and then U from the feature inside "Update";
  // the opposite order would read UGUGUG.
  EXPECT_EQ(order, "GUGUGU");
}

// A paused game stops its world: the AI container waits while the HUD's features (the pause window's among
// them) go on, and the AI runs again in the first frame after the pause ends.
TEST_F(StartUpTest, APausedGameRunsNoAiButKeepsItsWindowsGoing) {
  StartIn("PlayScene");
  auto* root = quarnel::Objects::FindOfType<GameController>();
  ASSERT_NE(root, nullptr);
  // Position 4 belongs to the AI container in the "Update" table. The cast and the name check
  // below stop the test if the table has shifted.
  auto* ai = dynamic_cast<SystemTree*>(root->updateSystems()->members()[4].get());
  ASSERT_NE(ai, nullptr);
  ASSERT_EQ(ai->name(), "AI");
  struct Count : quarnel::ecs::IExecuteSystem {
    int runs = 0;
    void Execute() override { ++runs; }
  };
  auto aiRuns = std::make_shared<Count>();
  auto hudRuns = std::make_shared<Count>();
  // Joins the container after the tree was built, and still runs from the next step on because the
  // tree holds this same object.
  ai->Add(aiRuns);
  auto feature = std::make_shared<Feature>("Probe");
  feature->Add(hudRuns);
  contexts().game->CreateEntity()->AddAddCustomFeature(feature);
  h.Step(2);
  EXPECT_EQ(aiRuns->runs, 2);

  auto& game = *contexts().game;
  // As the back action and then the game-state system do (the stage flow is not built here).
  game.ReplaceGameState(GameStateComponent::EState::Pause);
  game.ReplaceTimeDelta(0, -1);
  h.Step();
  ASSERT_EQ(quarnel::Time::timeScale(), 0);
  // Counted after the frame that takes the pause up, so whatever ran in that frame does not matter
  // to the comparison.
  const int aiBefore = aiRuns->runs, hudBefore = hudRuns->runs;
  h.Step(5);
  EXPECT_EQ(aiRuns->runs, aiBefore);
  EXPECT_EQ(hudRuns->runs, hudBefore + 5);

  // Only the state is put back, not the time delta; the very next frame must already run the AI
  // once.
  game.ReplaceGameState(GameStateComponent::EState::Game);
  h.Step();
  EXPECT_EQ(aiRuns->runs, aiBefore + 1);
}

TEST_F(StartUpTest, PauseAndFocusReachTheGlobalContext) {
  StartIn("MainMenu");
  h.Pause(true);
  ASSERT_TRUE(contexts().global->hasPauseStatus());
  EXPECT_TRUE(contexts().global->pauseStatus()->pauseStatus);
  h.Focus(false);
  ASSERT_TRUE(contexts().global->hasFocusStatus());
  // The focus component names its field pauseStatus too, but it holds the focus value, so losing
  // the focus stores false.
  EXPECT_FALSE(contexts().global->focusStatus()->pauseStatus);
}

TEST_F(StartUpTest, ThePlaySceneBackActionPausesOnlyARunningGame) {
  ASSERT_TRUE(h.LoadScene("MainMenu"));
  // The component starts with no action and an empty list, so the action found after the change
  // must come from the play scene.
  contexts().global->SetBackActions(nullptr, std::make_shared<std::vector<std::function<void()>>>());
  contexts().global->ReplaceLoadedScene("PlayScene", LoadedSceneComponent::ETypeScene::Loading);
  ASSERT_TRUE(StepUntilSceneChangeEnds());
  auto& game = *contexts().game;
  // A reference into the component, used only before the next scene change; after it the action is
  // read afresh.
  const auto& action = contexts().global->backActions()->action;
  ASSERT_TRUE(action);
  action();
  EXPECT_EQ(game.gameState()->state, GameStateComponent::EState::Pause);
  // A state other than Game must be left as it is: the action may not turn Revive into Pause.
  game.ReplaceGameState(GameStateComponent::EState::Revive);
  action();
  EXPECT_EQ(game.gameState()->state, GameStateComponent::EState::Revive);
  // Leaving for a scene whose root sets no back action of its own (the menu root sets one).
  contexts().global->ReplaceLoadedScene("EmptyScene", LoadedSceneComponent::ETypeScene::Loading);
  ASSERT_TRUE(StepUntilSceneChangeEnds());
  EXPECT_FALSE(contexts().global->backActions()->action);
}

TEST_F(StartUpTest, AFailedStartUpLeavesNoHalfBuiltController) {
  contexts().global->SetMoney(5);  // the profile cannot be copied in: Money exists already
  EXPECT_THROW(GlobalController::Init(), quarnel::Error);
  EXPECT_EQ(GlobalController::current(), nullptr);
  // The object is looked up by name after a frame, while current() has to be null as soon as Init
  // has thrown.
  h.Step();
  EXPECT_EQ(quarnel::Objects::Find("__GlobalController"), nullptr);
}
