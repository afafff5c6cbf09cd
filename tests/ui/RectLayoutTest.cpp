/*
 * Checks how rectangles get their place and size from anchors, pivot, anchored position and size
 * delta, first as plain arithmetic and then inside live canvases. The table test calls PlaceRect
 * directly and needs no engine. The fixture tests build a canvas on an 800 x 600 screen, hang
 * rectangles under it, change a property and compare the result in local units or screen pixels.
 * Where a change must travel through the hierarchy, they call ui().Prepare() before reading the
 * result.
 */
#include <gtest/gtest.h>

#include "platform/engine/Transform.h"
#include "platform/ui/Rect.h"
#include "platform/ui/ScreenPoint.h"
#include "tests/ui/UiFixture.h"

namespace quarnel::ui {
namespace {

// Both checks are non-fatal, so a wrong x still lets y be reported, and the label tells which
// table row or step failed.
void ExpectNear(Vector2 actual, Vector2 expected, const char* what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
}

TEST(PlaceRect, AnchorsPivotAndSizeDeltaPlaceTheChild) {
  // Parent 200 x 100, pivot at its centre.
  const Rect parent{{-100, -50}, {200, 100}};
  // The first five vectors are inputs to PlaceRect; pivotPosition and size are the expected
  // output, in the parent's local space.
  struct Case {
    const char* what;
    Vector2 anchorMin, anchorMax, pivot, anchored, sizeDelta;
    Vector2 pivotPosition, size;
  };
  // Size is the anchor span plus sizeDelta, and the pivot lands at its fraction of that span plus
  // the anchored offset. In the horizontally stretched row, width is 200 + 0 and height 0 + 30,
  // while the pivot is at x -100 + 0.5 * 200 = 0 and y -50 + 10 = -40.
  const Case cases[] = {
      {"centred point anchor",
       {0.5f, 0.5f},
       {0.5f, 0.5f},
       {0.5f, 0.5f},
       {10, -5},
       {40, 20},
       {10, -5},
       {40, 20}},
      {"upper-left corner, pivot upper-left", {0, 1}, {0, 1}, {0, 1}, {5, -5}, {40, 20}, {-95, 45}, {40, 20}},
      {"stretched over the parent", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {0, 0}, {200, 100}},
      {"stretched with a margin of 10", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20}, {0, 0}, {180, 80}},
      {"stretched horizontally, pivot low", {0, 0}, {1, 0}, {0.5f, 0}, {0, 10}, {0, 30}, {0, -40}, {200, 30}},
      {"lower-right anchor, pivot lower-right",
       {1, 0},
       {1, 0},
       {1, 0},
       {-2, 3},
       {10, 10},
       {98, -47},
       {10, 10}},
  };
  for (const Case& c : cases) {
    const RectPlacement p = PlaceRect(parent, c.anchorMin, c.anchorMax, c.pivot, c.anchored, c.sizeDelta);
    ExpectNear(p.pivotPosition, c.pivotPosition, c.what);
    ExpectNear(p.size, c.size, c.what);
  }
}

using RectTransformTest = testing::UiFixture;

TEST_F(RectTransformTest, OverlayCanvasMapsCanvasUnitsOntoScreenPixels) {
  Canvas& canvas = MakeCanvas("HUD", 0, 2);  // 2 pixels per canvas unit: 400 x 300 units
  RectTransform& root = *canvas.object().GetComponent<RectTransform>();
  ExpectNear(root.size(), {400, 300}, "canvas size in units");

  // A 20 x 10 box in the upper-right corner, its pivot at its own upper-right corner.
  RectTransform& box = MakeRect("Box", canvas.object(), {0, 0}, {20, 10}, {1, 1}, {1, 1});
  box.SetPivot({1, 1});
  ui().Prepare();
  // Corner 0 is the lower left and corner 2 the upper right. The 20 x 10 units cover 40 x 20
  // pixels back from (800, 600).
  const auto corners = box.worldCorners();
  ExpectNear({corners[0].x, corners[0].y}, {760, 580}, "lower-left corner in pixels");
  ExpectNear({corners[2].x, corners[2].y}, {800, 600}, "upper-right corner in pixels");

  Vector2 local;
  // Local points count from the pivot in canvas units: (790 - 800) / 2 = -5 and (595 - 600) / 2 =
  // -2.5.
  ASSERT_TRUE(ScreenPointToLocalPointInRectangle(box, {790, 595}, local));
  ExpectNear(local, {-5, -2.5f}, "screen point into the box");
  // Canvas points count from the lower-left corner of the screen, unlike the box's local points,
  // so 395 * 2 = 790.
  ExpectNear(canvas.CanvasPointToScreen({395, 297.5f}), {790, 595}, "canvas point to the screen");
}

TEST_F(RectTransformTest, LocalPositionAndAnchoredPositionStayInStep) {
  Canvas& canvas = MakeCanvas("Menu");
  RectTransform& content = MakeRect("Content", canvas.object(), {0, 0}, {100, 400}, {0, 1}, {1, 1});
  content.SetPivot({0.5f, 1});
  // Canvas 800 x 600: the top edge is at local y 300.
  EXPECT_NEAR(content.localPosition().y, 300, 1e-3f);
  // Only y changes. The anchors lie on the top edge at 300, so a local y of 350 leaves an anchored
  // y of 50.
  content.SetLocalPosition({content.localPosition().x, 350, 0});
  ExpectNear(content.anchoredPosition(), {0, 50}, "anchored position follows the local position");
  EXPECT_NEAR(content.transform().localPosition().y, 350, 1e-3f);
  EXPECT_NEAR(content.size().x, 900, 1e-3f);  // stretched width 800 + 100
}

TEST_F(RectTransformTest, ParentResizeMovesChildrenAtTheNextLayout) {
  Canvas& canvas = MakeCanvas("Menu");
  RectTransform& panel = MakeRect("Panel", canvas.object(), {0, 0}, {200, 200});
  RectTransform& corner = MakeRect("Corner", panel.object(), {0, 0}, {10, 10}, {1, 1}, {1, 1});
  EXPECT_NEAR(corner.transform().position().x, 500, 1e-3f);  // 400 + 100
  // The panel stays centred at x 400 and its half width grows from 100 to 200, which carries the
  // corner anchor from 500 to 600.
  panel.SetSizeDelta({400, 200});
  ui().Prepare();
  EXPECT_NEAR(corner.transform().position().x, 600, 1e-3f);
}

TEST_F(RectTransformTest, ScreenPointIntoAScaledAndTurnedRectangle) {
  Canvas& canvas = MakeCanvas("Menu");
  RectTransform& box = MakeRect("Box", canvas.object(), {100, 0}, {40, 20});
  box.SetLocalScale({2, 2, 1});
  box.transform().SetLocalRotation(Quaternion::Euler(0, 0, 90));
  ui().Prepare();
  // The pivot sits at screen (500, 300); local +x points up the screen, at 2 pixels per unit.
  Vector2 local;
  // The point is 20 pixels above the pivot; undoing the quarter turn and the scale of 2 gives 10
  // units along local +x.
  ASSERT_TRUE(ScreenPointToLocalPointInRectangle(box, {500, 320}, local));
  ExpectNear(local, {10, 0}, "turned and scaled");
}

TEST_F(RectTransformTest, ReferenceResolutionScalesTheCanvasToTheScreen) {
  Canvas& canvas = MakeCanvas("HUD");
  canvas.SetReferenceResolution({400, 300}, 0.5f);
  ui().SetScreenSize({1600, 600});  // twice as wide, as tall: blended factor sqrt(4 * 2)
  ui().Prepare();
  EXPECT_NEAR(canvas.scaleFactor(), 2.828427f, 1e-4f);
  // With a weight of 1 the height ratio alone counts: 600 / 300 = 2. The width then follows from
  // the screen, 1600 / 2 = 800 units, not the reference 400.
  canvas.SetReferenceResolution({400, 300}, 1);
  ui().Prepare();
  EXPECT_NEAR(canvas.scaleFactor(), 2, 1e-5f);
  ExpectNear(canvas.object().GetComponent<RectTransform>()->size(), {800, 300}, "canvas units");
}

}  // namespace
}  // namespace quarnel::ui
