#include <gtest/gtest.h>

#include <vector>

#include "platform/core/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/ScrollRect.h"
#include "tests/ui/UiFixture.h"

namespace quarnel::ui {
namespace {

// A 200 x 200 viewport over screen x 300..500, y 200..400, scrolling a 200 x 600 content vertically.
class ScrollRectTest : public testing::UiFixture {
 protected:
  ScrollRectTest()
      : canvas(MakeCanvas("Menu")),
        viewport(MakeRect("Viewport", canvas.object(), {0, 0}, {200, 200})),
        content(MakeRect("Content", viewport.object(), {0, 0}, {200, 600}, {0, 1}, {0, 1})),
        scroll(viewport.object().AddComponent<ScrollRect>()) {
    viewport.object().AddComponent<Image>();
    viewport.object().AddComponent<RectMask>();
    content.SetPivot({0, 1});
    scroll.SetContent(&content);
    scroll.SetAxes(false, true);
    scroll.onValueChanged().Add([this](Vector2 p) { positions.push_back(p); });
  }

  // Drags pointer 1 up by `step` pixels per frame, then releases.
  void Fling(int frames, float step) {
    Vector2 at{400, 300};
    harness.PointerDown(1, at);
    harness.Step();
    for (int i = 0; i < frames; ++i) {
      at.y += step;
      harness.PointerMove(1, at);
      harness.Step();
    }
    harness.PointerUp(1, at);
    harness.Step();
  }

  Canvas& canvas;
  RectTransform& viewport;
  RectTransform& content;
  ScrollRect& scroll;
  std::vector<Vector2> positions;
};

TEST_F(ScrollRectTest, DragMovesTheContentWithinItsRange) {
  EXPECT_NEAR(scroll.verticalNormalizedPosition(), 1, 1e-5f);  // at the top
  events().PointerDown(0, {400, 300});
  events().PointerMove(0, {450, 350});
  EXPECT_NEAR(content.anchoredPosition().y, 50, 1e-3f);
  EXPECT_NEAR(content.anchoredPosition().x, 0, 1e-3f);  // the horizontal axis is off
  events().PointerMove(0, {400, 1000});  // far past the end: the content's bottom meets the viewport's
  EXPECT_NEAR(content.anchoredPosition().y, 400, 1e-3f);
  EXPECT_NEAR(scroll.verticalNormalizedPosition(), 0, 1e-5f);
  events().PointerMove(0, {400, -500});
  EXPECT_NEAR(content.anchoredPosition().y, 0, 1e-3f);
  events().PointerUp(0, {400, -500});
  EXPECT_FALSE(positions.empty());
  EXPECT_NEAR(positions.back().y, 1, 1e-5f);
}

TEST_F(ScrollRectTest, NormalizedPositionAndWheel) {
  scroll.SetNormalizedPosition({0, 0.25f});
  EXPECT_NEAR(content.anchoredPosition().y, 300, 1e-3f);
  scroll.SetNormalizedPosition({0, 7});
  EXPECT_NEAR(content.anchoredPosition().y, 0, 1e-3f);
  scroll.SetScrollSensitivity(20);
  events().Scroll({400, 300}, {0, -2});  // wheel down shows what lies below
  EXPECT_NEAR(content.anchoredPosition().y, 40, 1e-3f);
  events().Scroll({100, 100}, {0, -2});  // outside the view
  EXPECT_NEAR(content.anchoredPosition().y, 40, 1e-3f);
}

TEST_F(ScrollRectTest, ReleasedContentGlidesOnRealTimeAndSlowsToAStop) {
  Time::SetTimeScale(0);  // a paused game still scrolls its windows
  Fling(4, 10);
  const float released = content.anchoredPosition().y;
  EXPECT_GT(released, 40);  // the drag, and the first glide of the release frame
  std::vector<float> steps;
  float previous = released;
  for (int i = 0; i < 300; ++i) {
    harness.Step();
    steps.push_back(content.anchoredPosition().y - previous);
    previous = content.anchoredPosition().y;
  }
  Time::SetTimeScale(1);
  ASSERT_GT(steps[0], 0);
  for (std::size_t i = 1; i < steps.size(); ++i) EXPECT_LE(steps[i], steps[i - 1] + 1e-4f) << i;
  EXPECT_EQ(steps.back(), 0);
  EXPECT_EQ(scroll.velocity().y, 0);
  EXPECT_GT(previous, released);
}

TEST_F(ScrollRectTest, WithoutInertiaTheContentStopsAtRelease) {
  scroll.SetInertia(false);
  Fling(4, 10);
  const float released = content.anchoredPosition().y;
  harness.Step(10);
  EXPECT_EQ(content.anchoredPosition().y, released);
}

TEST_F(ScrollRectTest, ShrunkContentIsPulledBackInTheNextFrame) {
  scroll.SetNormalizedPosition({0, 0});
  content.SetSizeDelta({200, 300});
  harness.Step();
  EXPECT_NEAR(content.anchoredPosition().y, 100, 1e-3f);
  content.SetSizeDelta({200, 150});  // smaller than the viewport: back to the top
  harness.Step();
  EXPECT_NEAR(content.anchoredPosition().y, 0, 1e-3f);
}

TEST_F(ScrollRectTest, ItemsScrolledOutOfTheViewportCannotBeClicked) {
  int clicks = 0;
  // An item 250 units down the content: below the viewport until scrolled.
  Image& item = MakeImage("Item", content.object(), {100, -275}, {100, 50});
  item.rectTransform().SetAnchors({0, 1}, {0, 1});
  item.object().AddComponent<Button>().onClick().Add([&] { ++clicks; });
  events().Tap(0, {400, 125});
  EXPECT_EQ(clicks, 0);
  scroll.SetNormalizedPosition({0, 0.5f});  // content up by 200: the item now shows at y 325
  ui().Prepare();
  events().Tap(0, {400, 325});
  EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace quarnel::ui
