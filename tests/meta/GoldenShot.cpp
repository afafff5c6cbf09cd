#include "tests/meta/GoldenShot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "platform/render/Screenshot.h"
#include "tests/support/SourceDir.h"

void ExpectScreenMatchesGolden(const std::string& name, int width, int height) {
  const quarnel::render::Image image = quarnel::render::CaptureScreen();
  ASSERT_EQ(image.width, width);
  ASSERT_EQ(image.height, height);
  const std::filesystem::path golden = quarnel::testing::SourceDir() / "tests/meta/golden" / (name + ".png");
  if (const char* update = std::getenv("QUARNEL_UPDATE_GOLDEN"); update && std::string(update) == "1") {
    quarnel::render::SavePng(image, golden.string());
    return;
  }
  ASSERT_TRUE(std::filesystem::exists(golden)) << golden << " (run with QUARNEL_UPDATE_GOLDEN=1)";
  const quarnel::render::Image expected = quarnel::render::LoadPng(golden.string());
  ASSERT_EQ(expected.width, image.width);
  ASSERT_EQ(expected.height, image.height);
  std::size_t off = 0;
  for (std::size_t i = 0; i < image.pixels.size(); i += 4) {
    int worst = 0;
    for (std::size_t c = 0; c < 3; ++c)
      worst = std::max(worst, std::abs(image.pixels[i + c] - expected.pixels[i + c]));
    if (worst > 48) ++off;
  }
  const std::size_t allowed = image.pixels.size() / 4 / 100;
  if (off > allowed)
    quarnel::render::SavePng(image, (std::filesystem::current_path() / (name + ".png")).string());
  EXPECT_LE(off, allowed) << name << ": " << off << " pixels differ";
}
