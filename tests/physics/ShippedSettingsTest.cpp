#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Layers.h"
#include "platform/engine/Resources.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsSettings.h"
#include "tests/support/EngineHarness.h"
#include "tests/support/SourceDir.h"

namespace quarnel::physics {
namespace {

// Both settings files are refused whole on any fault, so the shipped ones must read without one.
TEST(ShippedPhysicsSettings, TheLayerNamesAndTheCollisionTableReadWithoutAFault) {
  RegisterPhysicsTypes();
  testing::HarnessOptions options;
  options.contentDir = testing::SourceDir() / "content";
  testing::EngineHarness h(options);
  EXPECT_GE(h.engine().layers().NameToLayer("Player"), 0);
  const PhysicsSettings* settings = h.engine().resources().Load<PhysicsSettings>("Settings/Physics");
  ASSERT_NE(settings, nullptr);
  EXPECT_FALSE(settings->layers.empty());
  settings->BuildMatrix(h.engine().layers());
  EXPECT_TRUE(h.LogOf(LogType::Error).empty()) << h.LogOf(LogType::Error).front().message;
}

}  // namespace
}  // namespace quarnel::physics
