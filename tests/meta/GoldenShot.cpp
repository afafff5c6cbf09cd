/*
 * Helpers for picture tests: one compares the captured screen with a stored image, two turn the
 * labels of a scene into regions to probe in it, and one checks the layout of toggles.
 * ScreenPixels converts an object's box into image pixels, and LabelProbes uses it to build the
 * list that ExpectScreenMatchesGolden takes. Both must be given the size of the captured image, or
 * the probes look in the wrong place.
 */
#include "tests/meta/GoldenShot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/render/Screenshot.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScreenPoint.h"
#include "platform/ui/Toggle.h"
#include "tests/support/SourceDir.h"

// A wrong size ends this function before the comparison, but the calling test runs on, because an
// ASSERT only leaves the function it stands in.
void ExpectScreenMatchesGolden(const std::string& name, int width, int height,
                               const std::vector<quarnel::testing::ImageProbe>& probes) {
  const quarnel::render::Image image = quarnel::render::CaptureScreen();
  ASSERT_EQ(image.width, width);
  ASSERT_EQ(image.height, height);
  EXPECT_TRUE(quarnel::testing::MatchesGolden(
      image, quarnel::testing::SourceDir() / "tests/meta/golden" / (name + ".png"), probes));
}

// Rounds outward to whole pixels, so a partly covered row still counts: with a height of 100, a
// box from y 10.2 to 20.7 gives top 79, bottom 90 and 11 rows. The result is empty without a rect
// or screen box, and it may reach beyond the screen.
quarnel::testing::PixelBox ScreenPixels(const quarnel::SceneObject& object, int height) {
  const auto* rect = object.GetComponent<quarnel::ui::RectTransform>();
  const auto* canvas = object.GetComponentInParent<quarnel::ui::Canvas>();
  quarnel::render::Rect box;
  if (!rect || !quarnel::ui::ScreenBox(*rect, canvas ? canvas->rootCanvas() : nullptr, box)) return {};
  // Screen boxes count up from the bottom; image rows count down from the top.
  const int x0 = static_cast<int>(std::floor(box.x)), x1 = static_cast<int>(std::ceil(box.xMax()));
  const int top = height - static_cast<int>(std::ceil(box.yMax()));
  const int bottom = height - static_cast<int>(std::floor(box.y));
  return {x0, top, x1 - x0, bottom - top};
}

std::vector<quarnel::testing::ImageProbe> LabelProbes(const quarnel::SceneObject& root, int width,
                                                      int height) {
  std::vector<quarnel::testing::ImageProbe> probes;
  std::vector<quarnel::ui::Label*> labels;
  root.GetComponentsInChildren(labels);
  for (const quarnel::ui::Label* label : labels) {
    if (!label->enabled() || label->text().empty()) continue;
    quarnel::testing::PixelBox box = ScreenPixels(label->object(), height);
    // Scrolled off the screen, or partly: only what is on it is probed.
    const int x0 = std::max(box.x, 0), y0 = std::max(box.y, 0);
    const int x1 = std::min(box.x + box.width, width), y1 = std::min(box.y + box.height, height);
    // Drops labels wholly off the screen, and also the empty box ScreenPixels returns when it
    // finds none.
    if (x1 <= x0 || y1 <= y0) continue;
    box = {x0, y0, x1 - x0, y1 - y0};
    const std::string what = "label \"" + label->text() + "\"";
    probes.push_back(quarnel::testing::ImageProbe::Shows(what, box, 0.01f));
    probes.push_back(quarnel::testing::ImageProbe::Exact(what, box));
  }
  return probes;
}

// Compares rectangles, not drawn text, with half a unit of slack on each side. Toggles that are
// disabled or have no graphic are passed over; a graphic must have a RectTransform, since it is
// used unchecked.
void ExpectTogglesFrameTheirLabels(const quarnel::SceneObject& root) {
  std::vector<quarnel::ui::Toggle*> toggles;
  root.GetComponentsInChildren(toggles);
  for (const quarnel::ui::Toggle* toggle : toggles) {
    if (!toggle->enabled() || !toggle->graphic()) continue;
    const auto mark = toggle->graphic()->GetComponent<quarnel::ui::RectTransform>()->worldCorners();
    std::vector<quarnel::ui::Label*> labels;
    toggle->object().GetComponentsInChildren(labels);
    for (const quarnel::ui::Label* label : labels) {
      if (!label->enabled() || label->text().empty()) continue;
      const auto box = label->object().GetComponent<quarnel::ui::RectTransform>()->worldCorners();
      // Corners 0 and 2 are the lower left and the upper right.
      EXPECT_TRUE(box[0].x >= mark[0].x - 0.5f && box[0].y >= mark[0].y - 0.5f &&
                  box[2].x <= mark[2].x + 0.5f && box[2].y <= mark[2].y + 0.5f)
          << "label \"" << label->text() << "\" of toggle " << toggle->object().name()
          << " runs over its mark";
    }
  }
}
