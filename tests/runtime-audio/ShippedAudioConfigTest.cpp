#include <gtest/gtest.h>

#include "platform/audio/AudioWorld.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Resources.h"
#include "runtime/audio/RegisterAudioRuntimeTypes.h"
#include "runtime/audio/SCRAudio.h"
#include "tests/support/EngineHarness.h"
#include "tests/support/SourceDir.h"

namespace quarnel::testing {
namespace {

// The audio configuration is refused whole on any fault, so the shipped one must read without one.
TEST(ShippedAudioConfig, ReadsWithoutAFault) {
  audio::RegisterAudioTypes();
  RegisterAudioRuntimeTypes();
  HarnessOptions options;
  options.contentDir = SourceDir() / "content";
  EngineHarness h(options);
  audio::AudioWorld::Of(h.engine()).Install(h.engine());
  const SCRAudio* audio = h.engine().resources().Load<SCRAudio>(SCRAudio::Path);
  ASSERT_NE(audio, nullptr);
  EXPECT_FALSE(audio->audios.empty());
  EXPECT_TRUE(h.LogOf(LogType::Error).empty()) << h.LogOf(LogType::Error).front().message;
}

}  // namespace
}  // namespace quarnel::testing
