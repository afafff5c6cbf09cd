#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "levels/DTTestController.h"
#include "levels/LevelSceneBuilder.h"
#include "levels/SCRAllLocations.h"
#include "platform/render/GraphicsDevice.h"
#include "tests/support/EngineHarness.h"

namespace quarnel::levels {

// A headless engine over the shipped content with every type the level needs registered, the shared
// contexts emptied, and the first location's stage for a seed stood on request.
class LevelSceneTest : public ::testing::Test {
 protected:
  explicit LevelSceneTest(render::DisplayMode display = render::DisplayMode::None, int width = 480,
                          int height = 360);

  void Stand(std::uint32_t seed);
  // The level members in the process-wide registry the play scene builds from, once per process.
  static void RegisterLevelsForPlay();
  int Layer(const char* name);

  quarnel::testing::EngineHarness h;
  SCRAllLocations all;
  std::unique_ptr<DTTestController> builder;
  PlannedLevel planned;
  StoodLevel stood;
};

}  // namespace quarnel::levels
