/*
 * Runs render tests on one headless graphics device per suite and gives them golden paths, screen
 * boxes and pixel colours to check with. Suite set-up either makes the device or records why it
 * could not, and the set-up of each test reads that outcome to run or skip.
 */
#include "tests/render/HeadlessGl.h"

#include <cmath>

#include "platform/core/Error.h"
#include "tests/support/SourceDir.h"

namespace quarnel::render::test {

std::unique_ptr<GraphicsDevice> HeadlessGl::device_;
std::string HeadlessGl::whyNoGl_;

void HeadlessGl::SetUpTestSuite() {
  try {
    device_ = std::make_unique<GraphicsDevice>(
        DisplaySettings{DisplayMode::Headless, kWidth, kHeight, false, false, "test"});
  } catch (const Error& e) {
    // Catching the error leaves device_ null, which SetUp takes as the signal to skip with this
    // text.
    whyNoGl_ = e.what();
  }
}

void HeadlessGl::TearDownTestSuite() {
  device_.reset();
}

void HeadlessGl::SetUp() {
  if (!device_)
    GTEST_SKIP() << "No GL context can be had here (EGL surfaceless and SDL offscreen both failed): "
                 << whyNoGl_;
}

std::filesystem::path Golden(const std::string& name) {
  return quarnel::testing::SourceDir() / "tests/render/golden" / (name + ".png");
}

quarnel::testing::PixelBox HeadlessGl::ScreenBox(int x, int y, int width, int height) {
  // The box is worked out for the device's fixed kHeight, so use it on images of that height.
  return quarnel::testing::ScreenBox(kHeight, x, y, width, height);
}

Color PixelAt(const Image& image, int x, int y) {
  // Turns a y counted from the bottom into a stored row; in an image 100 high, y = 0 reads row 99.
  const uint8_t* p = image.at(x, image.height - 1 - y);
  return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

::testing::AssertionResult ColorNear(Color a, Color e, float tol) {
  if (std::fabs(a.r - e.r) <= tol && std::fabs(a.g - e.g) <= tol && std::fabs(a.b - e.b) <= tol &&
      std::fabs(a.a - e.a) <= tol)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "colour (" << a.r << ", " << a.g << ", " << a.b << ", " << a.a << ") is not near (" << e.r << ", "
         << e.g << ", " << e.b << ", " << e.a << ")";
}

}  // namespace quarnel::render::test

// Under a display, SDL's video start-up opens a D-Bus connection that libdbus never frees; that is
// theirs, not ours. Read by the leak checker of sanitizer builds only.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libdbus-1.so\n";
}
