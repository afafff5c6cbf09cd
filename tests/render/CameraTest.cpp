#include <gtest/gtest.h>

#include <vector>

#include "platform/render/Camera.h"
#include "platform/render/CullingGroup.h"

namespace quarnel::render {
namespace {

// No device: the camera measures 1280 x 720.
Camera topDown() {
  Camera c;
  c.position = {0, 10, 0};
  c.rotation = Quaternion::Euler(90, 0, 0);  // looking straight down, screen up = +z
  c.fieldOfView = 60;
  return c;
}

TEST(Camera, WorldToViewportAndScreen) {
  struct Case {
    Vector3 world, viewport;
    float lensShiftY = 0;
  } cases[] = {
      {{0, 0, 0}, {0.5f, 0.5f, 10}},
      {{0, 5, 0}, {0.5f, 0.5f, 5}},
      // Half the view height at depth 10 is 10 tan 30 = 5.7735.
      {{0, 0, 5.7735f}, {0.5f, 1.0f, 10}},
      {{0, 0, -5.7735f}, {0.5f, 0.0f, 10}},
      {{5.7735f * 16 / 9, 0, 0}, {1.0f, 0.5f, 10}},
      {{-2, 0, 1}, {0.5f - 2 / (2 * 5.7735f * 16 / 9), 0.5f + 1 / (2 * 5.7735f), 10}},
      // Shifted half a half-height down: the axis sits a quarter of the view above the centre, the frame
      // reaches 1.5 half-heights below it and 0.5 above; x is untouched.
      {{0, 0, 0}, {0.5f, 0.75f, 10}, -0.5f},
      {{0, 0, 5.7735f * 0.5f}, {0.5f, 1.0f, 10}, -0.5f},
      {{0, 0, -5.7735f * 1.5f}, {0.5f, 0.0f, 10}, -0.5f},
      {{5.7735f * 16 / 9, 0, 0}, {1.0f, 0.75f, 10}, -0.5f},
  };
  for (const auto& k : cases) {
    Camera c = topDown();
    c.lensShiftY = k.lensShiftY;
    Vector3 v = c.WorldToViewportPoint(k.world);
    EXPECT_NEAR(v.x, k.viewport.x, 1e-4f);
    EXPECT_NEAR(v.y, k.viewport.y, 1e-4f);
    EXPECT_NEAR(v.z, k.viewport.z, 1e-4f);
    Vector3 s = c.WorldToScreenPoint(k.world);
    EXPECT_NEAR(s.x, k.viewport.x * 1280, 1e-2f);
    EXPECT_NEAR(s.y, k.viewport.y * 720, 1e-2f);
    Vector3 back = c.ViewportToWorldPoint(v);
    EXPECT_NEAR(Vector3::Distance(back, k.world), 0, 1e-3f);
  }
}

TEST(Camera, OrthographicAndPixelSizeOfTarget) {
  Camera c = topDown();
  c.orthographic = true;
  c.orthographicSize = 4;
  c.pixelWidthOverride = c.pixelHeightOverride = 100;
  Vector3 v = c.WorldToViewportPoint({2, -30, -4});
  EXPECT_NEAR(v.x, 0.75f, 1e-5f);
  EXPECT_NEAR(v.y, 0.0f, 1e-5f);
  EXPECT_NEAR(v.z, 40.0f, 1e-4f);
  EXPECT_EQ(c.pixelWidth(), 100);
  EXPECT_NEAR(c.ScreenToWorldPoint({75, 0, 40}).x, 2.0f, 1e-4f);
}

TEST(Camera, PointsBehindHaveNegativeDepth) {
  Camera c = topDown();
  EXPECT_LT(c.WorldToViewportPoint({0, 20, 0}).z, 0);
}

TEST(Camera, FrustumTestsSpheresAndBoxes) {
  Camera c = topDown();
  Frustum f = c.frustum();
  EXPECT_TRUE(SphereInFrustum(f, {0, 0, 0}, 0.1f));
  EXPECT_FALSE(SphereInFrustum(f, {30, 0, 0}, 1));
  EXPECT_TRUE(SphereInFrustum(f, {30, 0, 0}, 15));     // reaches into the view
  EXPECT_FALSE(SphereInFrustum(f, {0, 11, 0}, 0.5f));  // behind the camera
  EXPECT_FALSE(SphereInFrustum(f, {0, -2000, 0}, 1));  // past the far plane
  EXPECT_TRUE(BoundsInFrustum(f, {{12, 0, 0}, {2.5f, 1, 1}}));
  EXPECT_FALSE(BoundsInFrustum(f, {{14, 0, 0}, {2.5f, 1, 1}}));
  // A shifted view culls by what it shows: more below the axis, less above.
  c.lensShiftY = -0.5f;
  f = c.frustum();
  EXPECT_TRUE(SphereInFrustum(f, {0, 0, -8}, 0.1f));
  EXPECT_FALSE(SphereInFrustum(f, {0, 0, 4}, 0.1f));
}

class CullingGroupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    camera = topDown();
    group.setTargetCamera(&camera);
    group.onStateChanged = [this](const CullingGroupEvent& e) { events.push_back(e); };
    spheres = {{{0, 0, 0}, 1}, {{50, 0, 0}, 1}, {{0, 0, 3}, 1}};
    group.SetBoundingSpheres(spheres.data(), static_cast<int>(spheres.size()));
  }
  Camera camera;
  CullingGroup group;
  std::vector<BoundingSphere> spheres;
  std::vector<CullingGroupEvent> events;
};

TEST_F(CullingGroupTest, ReportsOnlyChanges) {
  group.evaluate();
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].index, 0);
  EXPECT_TRUE(events[0].hasBecomeVisible());
  EXPECT_EQ(events[1].index, 2);
  events.clear();
  group.evaluate();
  EXPECT_TRUE(events.empty());

  // The caller moves its spheres in place.
  spheres[0].position = {60, 0, 0};
  spheres[1].position = {1, 0, 0};
  group.evaluate();
  ASSERT_EQ(events.size(), 2u);
  EXPECT_TRUE(events[0].hasBecomeInvisible());
  EXPECT_EQ(events[1].index, 1);
  EXPECT_TRUE(events[1].hasBecomeVisible());
  EXPECT_TRUE(group.IsVisible(1));
  EXPECT_FALSE(group.IsVisible(0));
}

// Handing the spheres in again makes every visible one report "became visible" once more.
TEST_F(CullingGroupTest, HandingSpheresInAgainResetsStates) {
  group.evaluate();
  events.clear();
  group.SetBoundingSpheres(spheres.data(), 2);
  EXPECT_FALSE(group.IsVisible(0));
  CullingGroup::EvaluateAll();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].index, 0);
  EXPECT_TRUE(events[0].hasBecomeVisible());
}

TEST_F(CullingGroupTest, CameraGoneMeansNoEvaluation) {
  CullingGroup::ForgetCamera(&camera);
  group.evaluate();
  EXPECT_TRUE(events.empty());
}

}  // namespace
}  // namespace quarnel::render
