// The golden comparator itself, on made-up images: what it lets through and what it catches.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/render/Screenshot.h"
#include "tests/support/GoldenImage.h"

namespace quarnel::testing {
namespace {

// A 64x48 panel with a bright "label" block at (10, 10) 20x8.
render::Image Panel() {
  // Pixels are four bytes each, row after row, so pixel (x, y) starts at (y * 64 + x) * 4.
  render::Image image{64, 48, std::vector<std::uint8_t>(64 * 48 * 4)};
  for (int y = 0; y < 48; ++y)
    for (int x = 0; x < 64; ++x) {
      std::uint8_t* p = &image.pixels[(y * 64 + x) * 4];
      // Only every third pixel of the block is bright, 54 of its 160, or about 34 percent; the
      // test that demands half coverage depends on this share.
      const bool label = x >= 10 && x < 30 && y >= 10 && y < 18 && (x + y) % 3 == 0;
      p[0] = label ? 250 : 30;
      p[1] = label ? 250 : 40;
      p[2] = label ? 250 : 60;
      p[3] = 255;
    }
  return image;
}
// Changes green only, leaving the other channels alone. The cast wraps past 255, so a delta of 100
// on a bright pixel would give 94; the large deltas here land on background, where 40 becomes 140.
void Paint(render::Image& image, int x, int y, int delta) {
  std::uint8_t* p = &image.pixels[(y * image.width + x) * 4];
  p[1] = static_cast<std::uint8_t>(p[1] + delta);
}

class GoldenCompare : public ::testing::Test {
 protected:
  // Each test works in a folder of its own, failure images included: tests run side by side.
  void SetUp() override {
    folder = std::filesystem::temp_directory_path() /
             ("golden-compare-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(folder);
    render::SavePng(Panel(), (folder / "panel.png").string());
    // If this were set in the caller's environment, comparisons could overwrite the stored image
    // instead of judging against it.
    unsetenv("QUARNEL_UPDATE_GOLDEN");
    home = std::filesystem::current_path();
    // Failure images go to golden-failures under the current directory, so moving into the folder
    // keeps them out of the source tree and gets them removed with it.
    std::filesystem::current_path(folder);
  }
  void TearDown() override {
    unsetenv("QUARNEL_UPDATE_GOLDEN");
    // Leave the folder before deleting it, so the process is not left with a working directory
    // that no longer exists.
    std::filesystem::current_path(home);
    std::filesystem::remove_all(folder);
  }
  std::filesystem::path home;
  std::filesystem::path folder;
  // Must cover the same block Panel draws: x from 10 to 29 and y from 10 to 17.
  const PixelBox label{10, 10, 20, 8};
};

TEST_F(GoldenCompare, LetsNoiseThroughAndCatchesWhatAFeatureLoses) {
  // The cases sit on both sides of each limit: a uniform shift of two passes and three fails,
  // twelve strays pass and thirteen fail. The strays are at x from 40 on and y = 30, clear of the
  // label, so the exact probe plays no part in them. The last case changes a single pixel inside
  // the label, which only the probe can catch.
  struct Case {
    const char* what;
    std::function<void(render::Image&)> change;
    bool matches;
  } cases[] = {
      {"the same image", [](render::Image&) {}, true},
      {"every pixel two levels off",
       [](render::Image& i) {
         for (int y = 0; y < 48; ++y)
           for (int x = 0; x < 64; ++x) Paint(i, x, y, 2);
       },
       true},
      {"twelve stray pixels far off",
       [](render::Image& i) {
         for (int k = 0; k < 12; ++k) Paint(i, 40 + k, 30, 100);
       },
       true},
      {"thirteen stray pixels",
       [](render::Image& i) {
         for (int k = 0; k < 13; ++k) Paint(i, 40 + k, 30, 100);
       },
       false},
      {"every pixel three levels off",
       [](render::Image& i) {
         for (int y = 0; y < 48; ++y)
           for (int x = 0; x < 64; ++x) Paint(i, x, y, 3);
       },
       false},
      {"one pixel of the label", [](render::Image& i) { Paint(i, 12, 10, 100); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    render::Image image = Panel();
    c.change(image);
    EXPECT_EQ(bool(MatchesGolden(image, folder / "panel.png", {ImageProbe::Exact("the label", label)})),
              c.matches);
  }
  render::Image changed = Panel();
  Paint(changed, 12, 10, 100);
  EXPECT_TRUE(MatchesGolden(changed, folder / "panel.png")) << "without the probe, one pixel is a stray";
  // Twelve more strays on top of the label pixel make thirteen, one over the limit, which also
  // triggers writing the failure images.
  for (int k = 0; k < 12; ++k) Paint(changed, 40 + k, 30, 100);
  EXPECT_FALSE(MatchesGolden(changed, folder / "panel.png"));
  EXPECT_TRUE(std::filesystem::exists(std::filesystem::current_path() / "golden-failures/panel-actual.png"));
  EXPECT_TRUE(std::filesystem::exists(std::filesystem::current_path() / "golden-failures/panel-diff.png"));
}

// A probe that something shows holds in the stored image too, and keeps a re-take without it from being
// stored.
TEST_F(GoldenCompare, ALabelThatDoesNotShowIsNeitherMatchedNorStored) {
  render::Image blank = Panel();
  for (int y = 10; y < 18; ++y)
    for (int x = 10; x < 30; ++x) {
      std::uint8_t* p = &blank.pixels[(y * 64 + x) * 4];
      // Painting the block in the background colour leaves a plain panel with no label at all.
      p[0] = 30, p[1] = 40, p[2] = 60;
    }
  const std::vector<ImageProbe> shows{ImageProbe::Shows("the label", label)};
  EXPECT_TRUE(MatchesGolden(Panel(), folder / "panel.png", shows));
  EXPECT_FALSE(MatchesGolden(blank, folder / "panel.png", shows));
  // The probe is told the background colour and asks for half the box to differ from it; 54 of 160
  // pixels do, so even the intact panel is refused.
  EXPECT_FALSE(
      MatchesGolden(Panel(), folder / "panel.png",
                    {ImageProbe::Shows("the label", label, 0.5f, Color{30 / 255.f, 40 / 255.f, 60 / 255.f})}))
      << "a third of the box is drawn, not half";

  setenv("QUARNEL_UPDATE_GOLDEN", "1", 1);
  // Even in update mode a failing probe returns failure and leaves the file alone, which the next
  // line confirms by matching the original panel.
  EXPECT_FALSE(MatchesGolden(blank, folder / "panel.png", shows));
  EXPECT_TRUE(MatchesGolden(Panel(), folder / "panel.png", shows)) << "the stored image is unchanged";
  // With no probe to object, update mode creates a file that was not there before.
  EXPECT_TRUE(MatchesGolden(blank, folder / "blank.png"));
  unsetenv("QUARNEL_UPDATE_GOLDEN");
  EXPECT_TRUE(MatchesGolden(blank, folder / "blank.png"));
  // Image and stored file are identical here, so agreement between them is not enough when neither
  // shows the label.
  EXPECT_FALSE(MatchesGolden(blank, folder / "blank.png", shows)) << "the probe holds in the stored image";
}

}  // namespace
}  // namespace quarnel::testing
