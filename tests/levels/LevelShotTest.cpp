// A built stage seen from above, against a stored image (software GL; skipped where there is none).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "LevelSceneFixture.h"
#include "levels/CombineRoomObjSystem.h"
#include "platform/engine/Objects.h"
#include "platform/render/Camera.h"
#include "platform/render/GraphicsDevice.h"
#include "platform/render/RenderComponents.h"
#include "platform/render/RenderWorld.h"
#include "platform/render/Screenshot.h"
#include "tests/support/GoldenImage.h"
#include "tests/support/SourceDir.h"

namespace quarnel::levels {
namespace {

// Holds the shot's steps in one method because two callers run them: the fixture's own test, and a
// subclass built by hand after a play scene.
class LevelShotTest : public LevelSceneTest {
 protected:
  LevelShotTest() : LevelSceneTest(render::DisplayMode::Headless) {}

  void ExpectTheStageFromAbove();
};

void LevelShotTest::ExpectTheStageFromAbove() {
  // The skip returns from this method only, so callers make it their last step.
  if (!render::RenderWorld::Of(h.engine()).device()->hasGl()) GTEST_SKIP() << "no GL here";
  Stand(3);
  // Merging comes before the shot, so the image shows the merged meshes rather than the single
  // pieces.
  CombineRoomObjSystem(Contexts::sharedInstance()).Initialize();
  // Framed on the rooms, looking straight down.
  Vector2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
  // The bounds start inverted, so the first room sets all four; each room adds 2 units of margin
  // per side.
  for (const PlannedRoom& room : planned.plan.rooms) {
    const Vector2 c{static_cast<float>(room.pos.x), static_cast<float>(room.pos.y)};
    const Vector2 half{room.size.x * 0.5f + 2, room.size.y * 0.5f + 2};
    lo = {std::min(lo.x, c.x - half.x), std::min(lo.y, c.y - half.y)};
    hi = {std::max(hi.x, c.x + half.x), std::max(hi.y, c.y + half.y)};
  }
  SceneObject& eye = Objects::Create("Overview");
  eye.transform().SetPositionAndRotation({(lo.x + hi.x) * 0.5f, 150, (lo.y + hi.y) * 0.5f},
                                         Quaternion::Euler(90, 0, 0));
  auto& camera = eye.AddComponent<render::CameraComponent>();
  camera.orthographic = true;
  // The size is half the view's height, so the half width is scaled by 360 / 480 for a 4:3 view.
  // Bounds 80 wide and 40 deep need max(20, 30) = 30. The float comes first in the product; 360 /
  // 480 alone would be integer 0.
  camera.orthographicSize = std::max((hi.y - lo.y) * 0.5f, (hi.x - lo.x) * 0.5f * 360 / 480);
  camera.clearFlags = static_cast<int>(render::ClearMode::SolidColor);
  camera.backgroundColor = all.locations[0].colorCam;
  camera.farClipPlane = 300;
  camera.cullingMask = ~(1 << Layer("Minimap"));
  h.Step();
  const render::Image shot = render::CaptureScreen();
  ASSERT_GT(shot.width, 0);
  // Every room's floor shows, in the middle half of the room, against the clear colour.
  std::vector<quarnel::testing::ImageProbe> rooms;
  for (const PlannedRoom& room : planned.plan.rooms) {
    const Vector3 c{static_cast<float>(room.pos.x), 0, static_cast<float>(room.pos.y)};
    const Vector3 a =
        camera.camera().WorldToScreenPoint(c - Vector3{room.size.x * 0.25f, 0, room.size.y * 0.25f});
    const Vector3 b =
        camera.camera().WorldToScreenPoint(c + Vector3{room.size.x * 0.25f, 0, room.size.y * 0.25f});
    const int x0 = static_cast<int>(std::min(a.x, b.x)), x1 = static_cast<int>(std::max(a.x, b.x));
    // Screen y grows upwards but image rows grow downwards, so the larger y gives the top. At
    // height 360, y of 100 and 160 become rows 260 and 200.
    const int top = shot.height - static_cast<int>(std::max(a.y, b.y));
    const int bottom = shot.height - static_cast<int>(std::min(a.y, b.y));
    // At least one pixel each way keeps the probe from being empty when a room projects very
    // small.
    rooms.push_back(quarnel::testing::ImageProbe::Shows(
        "the floor of the room at " + std::to_string(room.pos.x) + ", " + std::to_string(room.pos.y),
        {x0, top, std::max(x1 - x0, 1), std::max(bottom - top, 1)}, 0.9f, camera.backgroundColor));
  }
  EXPECT_TRUE(quarnel::testing::MatchesGolden(
      shot, quarnel::testing::SourceDir() / "tests/levels/golden/stage-from-above.png", rooms));
}

TEST_F(LevelShotTest, ABuiltStageFromAbove) {
  ExpectTheStageFromAbove();
}

// Shader globals and the sky live as long as the process: the light, floor colour and sky of a play scene
// run before must not tint the next scene's stage.
TEST(LevelShotAfterAPlayScene, ShowsTheStageAsItLooksOnItsOwn) {
  // Defining TestBody makes the fixture concrete, so it can be run by hand. Only its constructor
  // and destructor run then, not SetUp or TearDown.
  struct PlayedScene : LevelSceneTest {
    void TestBody() override {
      RegisterLevelsForPlay();
      ASSERT_TRUE(h.LoadScene("PlayScene"));
      for (int frame = 0; frame < 20 && !Objects::FindWithTag("Respawn"); ++frame) h.Step();
      ASSERT_NE(Objects::FindWithTag("Respawn"), nullptr);
    }
  };
  struct StageShot : LevelShotTest {
    void TestBody() override { ExpectTheStageFromAbove(); }
  };
  // The temporary dies at the end of this statement, so the played scene's fixture is gone before
  // the next is built.
  PlayedScene().TestBody();
  // A failed ASSERT leaves only the inner TestBody, so it has to be checked here.
  if (::testing::Test::HasFatalFailure()) return;
  StageShot().TestBody();
}

}  // namespace
}  // namespace quarnel::levels
