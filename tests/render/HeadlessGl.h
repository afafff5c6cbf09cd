#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "platform/core/Math.h"
#include "platform/render/GraphicsDevice.h"
#include "platform/render/Screenshot.h"
#include "tests/support/GoldenImage.h"

namespace quarnel::render::test {

// A headless GL device for a whole suite; tests skip when the machine offers no GL at all.
class HeadlessGl : public ::testing::Test {
 protected:
  static constexpr int kWidth = 160, kHeight = 120;
  static void SetUpTestSuite();
  static void TearDownTestSuite();
  void SetUp() override;
  // A rectangle of the screen counted from the bottom left, as a golden probe's box (counted from the top).
  static quarnel::testing::PixelBox ScreenBox(int x, int y, int width, int height);
  static std::unique_ptr<GraphicsDevice> device_;
  static std::string whyNoGl_;
};

// The stored image tests/render/golden/<name>.png, for quarnel::testing::MatchesGolden.
std::filesystem::path Golden(const std::string& name);

// Pixel at (x, y) counted from the bottom left, as screen coordinates are.
Color PixelAt(const Image& image, int x, int y);
::testing::AssertionResult ColorNear(Color actual, Color expected, float tolerance = 0.04f);

}  // namespace quarnel::render::test
