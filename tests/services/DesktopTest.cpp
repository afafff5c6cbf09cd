#include <gtest/gtest.h>

#include "platform/backends/LocalVideoService.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/UiTypes.h"
#include "services/AchievementsWindow.h"
#include "services/ScreenCover.h"
#include "services/VideoOverlay.h"
#include "tests/support/EngineHarness.h"

using quarnel::backends::VideoResult;

namespace {

class DesktopTest : public testing::Test {
 protected:
  DesktopTest() {
    quarnel::ui::RegisterUiTypes();
    quarnel::ui::UiSystem::Install(harness.engine());
    quarnel::ui::UiSystem::Of(harness.engine()).SetScreenSize({1280, 720});
    videos.Initialize("id", false);
    videos.SetPresenter(&presenter);
  }

  // Frames of 1/60 s; the answers are pumped at the end of each.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      harness.Step();
      queue.Pump();
    }
  }

  quarnel::testing::EngineHarness harness;
  quarnel::backends::ResultQueue queue;
  quarnel::backends::LocalVideoService videos{queue};
  VideoOverlayPresenter presenter{2.0f};
  std::vector<VideoResult> results;
};

}  // namespace

TEST_F(DesktopTest, TheVideoCountsDownAndFinishesWhenItRunsOut) {
  videos.Show("rewardedVideo", [&](VideoResult r) { results.push_back(r); });
  VideoOverlay* overlay = presenter.overlay();
  ASSERT_NE(overlay, nullptr);
  EXPECT_TRUE(overlay->object().activeSelf());
  // Sixty frames of 1/60 s use up one of the presenter's two seconds.
  Frames(60);
  EXPECT_TRUE(results.empty());
  EXPECT_TRUE(overlay->playing());
  EXPECT_NEAR(overlay->secondsLeft(), 1.0f, 0.05f);
  // Makes 122 frames in all, two more than the 120 that two seconds need, which leaves room for
  // rounding.
  Frames(62);
  EXPECT_EQ(results, std::vector<VideoResult>{VideoResult::Finished});
  EXPECT_FALSE(overlay->object().activeSelf());
}

TEST_F(DesktopTest, TheSkipButtonSkipsAndTheNextVideoStartsAfresh) {
  videos.Show("rewardedVideo", [&](VideoResult r) { results.push_back(r); });
  Frames(10);
  presenter.overlay()->skipButton()->Click();
  // The click alone does not reach the callback; the result is handed over when this frame pumps
  // the queue.
  Frames(1);
  EXPECT_EQ(results, std::vector<VideoResult>{VideoResult::Skipped});
  videos.Show("rewardedVideo", [&](VideoResult r) { results.push_back(r); });
  // Back at the full two seconds, although the skipped video had already used ten frames.
  EXPECT_NEAR(presenter.overlay()->secondsLeft(), 2.0f, 1e-4f);
  Frames(125);
  EXPECT_EQ(results, (std::vector<VideoResult>{VideoResult::Skipped, VideoResult::Finished}));
}

TEST_F(DesktopTest, TheAchievementListShowsProgressAndCloses) {
  AchievementsWindow& window = AchievementsWindow::Open({{"kills", 12, 50, false}, {"legend", 1, 1, true}});
  EXPECT_EQ(window.lines()[0]->text(), "kills  12 / 50");
  EXPECT_EQ(window.lines()[1]->text(), "legend  Unlocked");
  // A line without an entry is blank, not absent, so it can still be read.
  EXPECT_EQ(window.lines()[2]->text(), "");
  window.closeButton()->Click();
  EXPECT_FALSE(window.object().activeSelf());
  // Opening again shows the window that was closed instead of making a second one.
  EXPECT_EQ(&AchievementsWindow::Open({}), &window);
  EXPECT_TRUE(window.object().activeSelf());
}

TEST(ScreenCoverTest, TheWholeScreenIsScaledToTheCoverAndNoScreenGivesAPlainOne) {
  quarnel::render::Image screen;
  screen.width = 2;
  screen.height = 1;
  screen.pixels = {255, 0, 0, 255, 0, 0, 255, 255};  // red | blue
  const quarnel::render::Image cover = ScaleToCover(screen);
  ASSERT_EQ(cover.width, kCoverWidth);
  ASSERT_EQ(cover.height, kCoverHeight);
  // The cover is 1024 wide and the screen 2, so column 511 falls on 511 * 2 / 1024 = 0, the red
  // pixel, and column 512 on 1, the blue one. The full 255 on both sides of the border means the
  // colours are not blended.
  EXPECT_EQ(cover.at(0, 0)[0], 255);
  EXPECT_EQ(cover.at(511, 699)[0], 255);
  EXPECT_EQ(cover.at(512, 0)[2], 255);
  EXPECT_EQ(cover.at(1023, 699)[2], 255);
  // An image with a size but no pixels counts as no screen too, since reading it would run past
  // its empty buffer.
  for (const quarnel::render::Image& none : {quarnel::render::Image{}, quarnel::render::Image{4, 4, {}}}) {
    const quarnel::render::Image plain = ScaleToCover(none);
    EXPECT_EQ(plain.pixels.size(), std::size_t{kCoverWidth} * kCoverHeight * 4);
    EXPECT_EQ(plain.at(0, 0)[3], 255);
  }
  const auto png = EncodePng(cover);
  ASSERT_GT(png.size(), 8u);
  // A PNG file opens with an eight-byte signature whose second to fourth bytes are these letters.
  EXPECT_EQ(png[1], 'P');
  EXPECT_EQ(png[2], 'N');
  EXPECT_EQ(png[3], 'G');
}
