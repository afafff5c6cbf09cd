/*
 * Gives render tests a shared headless graphics device and the means to judge what they draw. The
 * device is made once per suite and released at its end; if it cannot be made, the reason is kept
 * and each test is skipped with it. Drawn images are then compared with a stored PNG, or stored as
 * the new one in update mode, while single pixels can be read and compared by colour.
 */
#include "tests/render/GoldenImage.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>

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
    // The error is kept and not passed on, so a machine without GL skips the tests instead of
    // failing them; device_ stays null as the sign.
    whyNoGl_ = e.what();
  }
}

void HeadlessGl::TearDownTestSuite() {
  // device_ is static, so without this it would live on until the process exits.
  device_.reset();
}

void HeadlessGl::SetUp() {
  if (!device_)
    GTEST_SKIP() << "No GL context can be had here (EGL surfaceless and SDL offscreen both failed): "
                 << whyNoGl_;
}

namespace {

std::string goldenPath(const std::string& name) {
  return (quarnel::testing::SourceDir() / "tests/render/golden" / (name + ".png")).string();
}

}  // namespace

::testing::AssertionResult MatchesGolden(const Image& image, const std::string& name) {
  std::string path = goldenPath(name);
  // Only the exact value "1" turns on writing; anything else still compares.
  if (const char* update = std::getenv("QUARNEL_UPDATE_GOLDEN"); update && std::string(update) == "1") {
    SavePng(image, path);
    return ::testing::AssertionSuccess() << "wrote " << path;
  }
  if (!std::filesystem::exists(path))
    return ::testing::AssertionFailure()
           << "no golden image " << path << " (run with QUARNEL_UPDATE_GOLDEN=1)";
  Image golden = LoadPng(path);
  // This has to come before the loop, which uses the new image's offsets to index the golden's
  // pixels.
  if (golden.width != image.width || golden.height != image.height)
    return ::testing::AssertionFailure() << "size " << image.width << "x" << image.height
                                         << " differs from golden " << golden.width << "x" << golden.height;
  size_t bad = 0;
  double total = 0;
  for (size_t i = 0; i < image.pixels.size(); i += 4) {
    int worst = 0;
    // A pixel counts by its worst channel, so a change in one colour is not diluted by the other
    // three.
    for (size_t c = 0; c < 4; ++c)
      worst = std::max(worst, std::abs(int(image.pixels[i + c]) - int(golden.pixels[i + c])));
    total += worst;
    if (worst > 24) ++bad;
  }
  size_t count = image.pixels.size() / 4;
  double mean = total / static_cast<double>(count);
  // Two limits work together. More than one percent of pixels off by over 24 fails: of 10000
  // pixels, 100 pass and 101 do not. The mean catches faint but widespread change: a shift of 3
  // everywhere has no bad pixel, yet its mean of 3 fails.
  if (bad * 100 > count || mean > 2.0) {
    SavePng(image, std::filesystem::temp_directory_path().string() + "/" + name + "-actual.png");
    return ::testing::AssertionFailure()
           << name << ": " << bad << " of " << count << " pixels differ, mean difference " << mean
           << " (actual image saved to the temp folder)";
  }
  return ::testing::AssertionSuccess();
}

Color PixelAt(const Image& image, int x, int y) {
  // Callers count y from the bottom, while rows are stored the other way: y = 0 reads row height -
  // 1.
  const uint8_t* p = image.at(x, image.height - 1 - y);
  return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

::testing::AssertionResult ColorNear(Color a, Color e, float tol) {
  // Each channel must be within the tolerance by itself, the limit included; a NaN channel fails,
  // since its comparison is false.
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
