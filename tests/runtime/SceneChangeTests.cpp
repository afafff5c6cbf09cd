// The scene change routine and the systems around it.
#include <gtest/gtest.h>

#include "data/generated/Game/Game.h"
#include "data/generated/Global/Global.h"
#include "data/generated/Input/Input.h"
#include "data/generated/components/GameSceneComponents.h"
#include "data/generated/components/GlobalComponents.h"
#include "platform/core/Time.h"
#include "platform/engine/Objects.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "runtime/core/IView.h"
#include "runtime/roots/GameController.h"
#include "runtime/roots/GlobalController.h"
#include "tests/runtime/RuntimeFixture.h"

using ETypeScene = LoadedSceneComponent::ETypeScene;

class SceneChangeTest : public RuntimeFixture {
 protected:
  // Writes the request as a component and nothing more; step a frame before asking Running about
  // it.
  void Request(const std::string& scene, ETypeScene type = ETypeScene::Loading) {
    contexts().global->ReplaceLoadedScene(scene, type);
  }
  // Counts Global entities with an Enumerator, so an enumerator a test adds itself would read as a
  // running scene change.
  bool Running() { return contexts().global->GetGroup(GlobalMatcher::Enumerator()).count() > 0; }
  std::string ActiveScene() { return h.engine().scenes().activeScene().name(); }
};

TEST_F(SceneChangeTest, AnIdleRequestStartsNothing) {
  StartIn("MainMenu");
  Request("PlayScene", ETypeScene::Idle);
  h.Step(3);
  EXPECT_FALSE(Running());
  EXPECT_EQ(ActiveScene(), "MainMenu");
}

TEST_F(SceneChangeTest, TheHalfSecondWaitCountsRealTimeAlsoAtTimeScaleZero) {
  StartIn("MainMenu");
  // With the scale at 0 a wait measured in scaled time would not advance, and the loop below would
  // run into its limit of 200 frames.
  quarnel::Time::SetTimeScale(0);
  Request("MainMenu");
  h.Step();
  ASSERT_TRUE(Running());
  int frames = 0;
  while (Running() && frames < 200) {
    h.Step();
    ++frames;
  }
  // Put back before the expectations, since the scale is set through a static call and not through
  // the fixture.
  quarnel::Time::SetTimeScale(1);
  EXPECT_FALSE(Running());
  // 0.5 s at 60 frames a second, plus the loads and the last steps.
  EXPECT_GE(frames, 30);
  // Leaves 15 frames beyond the 30 of the wait itself.
  EXPECT_LE(frames, 45);
  EXPECT_EQ(ActiveScene(), "MainMenu");
}

TEST_F(SceneChangeTest, ThePlaySceneChangeEndsOnlyOnceTheSceneIsLoaded) {
  StartIn("MainMenu");
  Request("PlayScene");
  // Hold the play scene back as if its start-up took long: the routine must keep waiting.
  for (int i = 0; i < 60; ++i) {
    h.Step();
    // Leaves the loop in the step that completes the start-up, so the flag can be cleared before a
    // further frame lets the routine see it.
    if (auto* root = quarnel::Objects::FindOfType<GameController>(); root && root->initialized()) break;
  }
  contexts().global->isLoaded(false);
  // 40 frames are more than the 30 of the half-second wait, so a routine still running here is
  // held by the flag.
  h.Step(40);
  EXPECT_TRUE(Running());
  contexts().global->isLoaded(true);
  EXPECT_TRUE(StepUntilSceneChangeEnds(5));
  EXPECT_EQ(ActiveScene(), "PlayScene");
}

TEST_F(SceneChangeTest, LeavingThePlaySceneEmptiesGameAndInput) {
  StartIn("PlayScene");
  GameEntity* bound = RequestView("Test/Plain");
  h.Step();
  ASSERT_TRUE(bound->hasView());
  quarnel::SceneObject* object = bound->view()->view->Go();
  object->LinkEntity(bound);
  contexts().input->CreateEntity();
  // The change destroys the entity, so its life is asked of the handle and not read through the
  // raw pointer.
  const quarnel::ecs::EntityHandle<GameEntity> handle(bound);
  Request("MainMenu");
  ASSERT_TRUE(StepUntilSceneChangeEnds());
  EXPECT_FALSE(handle.alive());
  // Only the menu's fresh pool is left in Game.
  EXPECT_EQ(contexts().game->count(), 1u);
  EXPECT_TRUE(contexts().game->hasPool());
  EXPECT_EQ(contexts().input->count(), 0u);
  EXPECT_EQ(ActiveScene(), "MainMenu");
  EXPECT_TRUE(contexts().global->hasMoney());  // the Global context outlives the scene
}

TEST_F(SceneChangeTest, ASceneThatFailsToLoadFallsBackToTheMenu) {
  StartIn("MainMenu");
  Request("NoSuchScene");
  // The routine has to end although its scene never loads; otherwise the test stops here, before
  // the fallback is checked.
  ASSERT_TRUE(StepUntilSceneChangeEnds());
  EXPECT_EQ(ActiveScene(), "MainMenu");
  EXPECT_TRUE(h.Logged(quarnel::LogType::Error, "\"NoSuchScene\" could not be loaded; back to MainMenu"));
}

TEST_F(SceneChangeTest, AnInjectedFeatureRunsInTheSamePassUninitialized) {
  StartIn("PlayScene");
  struct Probe : quarnel::ecs::IInitializeSystem, quarnel::ecs::IExecuteSystem {
    int initialized = 0, executed = 0;
    void Initialize() override { ++initialized; }
    void Execute() override { ++executed; }
  };
  auto feature = std::make_shared<Feature>("Probe");
  auto probe = std::make_shared<Probe>();
  feature->Add(probe);
  GameEntity* request = contexts().game->CreateEntity();
  // The feature travels as a component on a request entity. The next frame takes it over and
  // already runs it, which is why one step gives one Execute.
  request->AddAddCustomFeature(feature);
  h.Step();
  EXPECT_EQ(probe->executed, 1);
  EXPECT_EQ(probe->initialized, 0);
  EXPECT_FALSE(request->isEnabled());  // removed in "Global Clean"
  // The request entity is gone by now, yet the feature stays in the tree and runs a second time.
  h.Step();
  EXPECT_EQ(probe->executed, 2);
}
