/*
 * Opens a real 200 by 100 window, clears it to green through the renderer, reads a pixel back,
 * presents, then sets fullscreen off and begins one more frame; where no display or GL window can
 * be had, it skips instead of failing.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/core/Error.h"
#include "platform/render/Camera.h"
#include "platform/render/Draw2D.h"
#include "platform/render/GraphicsDevice.h"
#include "platform/render/Renderer.h"
#include "platform/render/Screenshot.h"
#include "tests/render/HeadlessGl.h"

namespace quarnel::render::test {
namespace {

// The window path needs a display (xvfb-run gives one); headless runs cover everything else.
TEST(WindowDevice, OpensDrawsResizesAndPresents) {
  if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
    GTEST_SKIP() << "No display; run under xvfb-run to test the window";
  std::unique_ptr<GraphicsDevice> device;
  try {
    device =
        std::make_unique<GraphicsDevice>(DisplaySettings{DisplayMode::Window, 200, 100, true, false, "test"});
  } catch (const Error& e) {
    GTEST_SKIP() << "No GL window here: " << e.what();
  }
  EXPECT_EQ(device->width(), 200);
  Camera camera;
  camera.clearFlags = ClearMode::SolidColor;
  camera.backgroundColor = {0, 1, 0, 1};
  Renderer renderer;
  renderer.render(camera, {});
  // Read before present(), because a buffer swap may leave the back buffer undefined; (100, 50) is
  // the middle of the 200 by 100 window.
  EXPECT_TRUE(ColorNear(PixelAt(CaptureScreen(), 100, 50), {0, 1, 0, 1}));
  device->present();
  device->setFullscreen(false);
  device->beginFrame();
  EXPECT_GT(device->width(), 0);
}

}  // namespace
}  // namespace quarnel::render::test
