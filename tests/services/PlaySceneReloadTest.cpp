// The whole game's play scene, loaded again and again as each stage is.
#include <gtest/gtest.h>

#include <string>

#include "data/ContextsRoot.h"
#include "platform/core/Log.h"
#include "platform/render/RenderWorld.h"
#include "platform/ui/UiSystem.h"
#include "services/RegisterGame.h"
#include "tests/support/EngineHarness.h"
#include "tests/support/SourceDir.h"

namespace {

// Left at any frame of its start-up, even before the HUD's features have joined the play loop, a play
// scene leaves nothing holding the Game context's entities.
TEST(PlaySceneReload, TenLoadsLeftAtAnyFrameLeaveNothingHeld) {
  RegisterGame();
  quarnel::testing::HarnessOptions options;
  options.contentDir = quarnel::testing::SourceDir() / "content";
  options.seed = 3;
  quarnel::testing::EngineHarness h(options);
  quarnel::render::RenderWorld::Of(h.engine())
      .Install(h.engine(), {quarnel::render::DisplayMode::None, 480, 360});
  quarnel::ui::UiSystem::Install(h.engine());
  Contexts::sharedInstance().Reset();
  // Frames to stay: with the HUD loaded but not yet running, its features not yet in the play loop, and
  // after.
  const int stays[] = {2, 3, 4, 6, 8};
  for (int load = 0; load < 10; ++load) {
    SCOPED_TRACE("load " + std::to_string(load));
    ASSERT_TRUE(h.LoadScene("PlayScene"));
    h.Step(stays[load % 5]);
  }
  ASSERT_TRUE(h.LoadScene("EmptyScene"));
  h.Step();
  for (const auto& m : h.log()) EXPECT_NE(m.type, quarnel::LogType::Exception) << m.message;
  EXPECT_NO_THROW(Contexts::sharedInstance().Reset());
}

}  // namespace
