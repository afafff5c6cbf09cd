#include <gtest/gtest.h>

#include <memory>

#include "platform/core/Error.h"
#include "platform/render/Gl.h"
#include "platform/render/GraphicsDevice.h"
#include "platform/render/Texture.h"

namespace quarnel::render::test {
namespace {

std::unique_ptr<GraphicsDevice> MakeDevice() {
  return std::make_unique<GraphicsDevice>(
      DisplaySettings{DisplayMode::Headless, 16, 16, false, false, "test"});
}

// A texture kept past its device (a cached sprite, a font's page) is destroyed while the next device runs.
// The next device hands out the same names again, so deleting the old name would take another's texture.
TEST(Texture, OneThatOutlivesItsDeviceLeavesTheNextDevicesTexturesAlone) {
  std::unique_ptr<GraphicsDevice> first;
  try {
    first = MakeDevice();
  } catch (const Error& e) {
    GTEST_SKIP() << "No GL context can be had here: " << e.what();
  }
  auto kept = std::make_unique<Texture2D>(4, 4, TextureFormat::RGBA8);
  auto keptTarget = std::make_unique<RenderTexture>(4, 4);
  first.reset();

  auto second = MakeDevice();
  const Texture2D fresh(4, 4, TextureFormat::RGBA8);
  const RenderTexture freshTarget(4, 4);
  ASSERT_EQ(kept->glId(), fresh.glId()) << "the new device was expected to hand out the same names again";
  kept.reset();
  keptTarget.reset();
  EXPECT_TRUE(glIsTexture(fresh.glId()));
  EXPECT_TRUE(glIsTexture(freshTarget.glId()));
}

}  // namespace
}  // namespace quarnel::render::test
