#pragma once

#include <gtest/gtest.h>

#include <string>

#include "data/ContextsRoot.h"
#include "data/generated/Game/Game.h"
#include "platform/engine/SceneObject.h"
#include "runtime/core/Services.h"
#include "tests/support/EngineHarness.h"

// A headless engine over a copy of the game's scenes and settings, plus test templates, with every
// runtime type registered and the shared contexts emptied.
class RuntimeFixture : public ::testing::Test {
 protected:
  RuntimeFixture();
  ~RuntimeFixture() override;

  Contexts& contexts() { return Contexts::sharedInstance(); }
  // Loads the scene and steps until its start-up is over (for the play scene: until its trees run).
  void StartIn(const std::string& scene);
  // After a scene change request: steps until no scene change routine runs; false when it did not end within
  // maxFrames.
  bool StepUntilSceneChangeEnds(int maxFrames = 200);
  // A Game entity with a view of the template at `path`, bound by the next pass of "AfterUpdate".
  GameEntity* RequestView(const std::string& path, quarnel::Vector3 position = {});

  quarnel::testing::EngineHarness h;
  // Services for binding a view by hand; the composers of the test templates use none of them.
  Services handBound;
};

// A template whose root carries a view and the given composers ("[{\"type\": ...}]" JSON list of
// components after EngineView; the view lists them in order).
std::string ViewTemplate(const std::string& composers, bool active = true);
