// The developer scenes open headless over the shipped content and their behaviours start.
#include <gtest/gtest.h>

#include <functional>

#include "LevelSceneFixture.h"
#include "levels/dev/DebugCreatingRooms.h"
#include "levels/dev/TestGrid.h"
#include "levels/dev/TestGridRecord.h"
#include "platform/engine/Input.h"
#include "platform/engine/Objects.h"
#include "platform/engine/Preferences.h"
#include "platform/engine/SceneObject.h"
#include "platform/render/RenderComponents.h"
#include "platform/ui/UiTypes.h"
#include "runtime/debug/DeveloperMode.h"

namespace quarnel::levels {
namespace {

// Developer mode is a global switch. It goes on before a test loads its scene, and the destructor
// turns it off so that tests running later in the same process do not inherit it.
class DevScenesTest : public LevelSceneTest {
 protected:
  DevScenesTest() {
    ui::RegisterUiTypes();
    DeveloperMode::Set(true);
  }
  ~DevScenesTest() override { DeveloperMode::Set(false); }
};

TEST_F(DevScenesTest, EverySceneOpensAndStartsWithoutAnError) {
  struct Row {
    const char* scene;
    // A function instead of a value, since the answer exists only after the scene has loaded and
    // run a few frames.
    std::function<bool()> started;
  };
  const Row rows[] = {
      {"TestGrid", [] { return !Objects::FindAllOfType<TestGrid>().empty(); }},
      {"DebugCreatingRooms",
       [] {
         DebugCreatingRooms* view = DebugCreatingRooms::Instance();
         return view && view->rooms.size() >= 7 && view->rooms[6]->activeSelf();
       }},
      {"MatrixGener", [] { return Objects::FindAllOfType<render::MeshRenderer>().size() == 15 * 15; }},
      {"PerlinNoiseCheck", [] { return Objects::Find("Slice") != nullptr; }},
      {"TestNormals", [] { return Objects::FindAllOfType<render::LineRendererComponent>().size() > 20; }},
  };
  for (const Row& row : rows) {
    // Errors left by the previous row would otherwise be blamed on this scene.
    h.ClearLog();
    ASSERT_TRUE(h.LoadScene(row.scene)) << row.scene;
    h.Step(3);
    EXPECT_TRUE(row.started()) << row.scene;
    EXPECT_FALSE(h.Logged(LogType::Error, "")) << row.scene;
    EXPECT_FALSE(h.Logged(LogType::Exception, "")) << row.scene;
  }
}

TEST_F(DevScenesTest, TheGridBenchKeepsItsGridAcrossARestartAfterU) {
  ASSERT_TRUE(h.LoadScene("TestGrid"));
  h.Step();
  TestGrid* bench = Objects::FindAllOfType<TestGrid>().at(0);
  // The left button paints floor where the pointer is.
  const Vector3 screen = render::CameraComponent::main()->WorldToScreenPoint({10.2f, 11.1f, 0});
  Input& input = h.engine().input();
  // The move is queued ahead of the press so that the press lands on the intended cell; (10.2,
  // 11.1) is nearest to (10, 11).
  input.QueueMouseMove({screen.x, screen.y});
  input.QueueMouseButtonDown(MouseButton::Left);
  h.Step(2);
  input.QueueMouseButtonUp(MouseButton::Left);
  h.Step();
  EXPECT_EQ(bench->grid().GetCell(10, 11), cell::kFloor);
  h.TapKey(Key::Space);
  h.Step(2);
  EXPECT_TRUE(bench->findPathMode());
  h.TapKey(Key::U);
  h.Step(2);
  ASSERT_TRUE(h.engine().preferences().HasKey(TestGridSaveObj::GRIDSAVE));
  EXPECT_TRUE(h.engine().preferences().HasKey(TestGridSaveObj::PATHFINDLAST));

  ASSERT_TRUE(h.LoadScene("TestGrid"));
  h.Step();
  // Loading the scene again makes a new bench, so the old pointer must not be used past this
  // point.
  bench = Objects::FindAllOfType<TestGrid>().at(0);
  EXPECT_EQ(bench->grid().GetCell(10, 11), cell::kFloor);
  // The painted grid survives the reload but the path mode does not.
  EXPECT_FALSE(bench->findPathMode());
  EXPECT_EQ(bench->CellColor(10, 11), bench->fullColor);
}

TEST_F(DevScenesTest, OutsideDeveloperModeTheScenesSayWhyAndDoNothing) {
  // The fixture's constructor turned the mode on, so it has to go off before the scene loads.
  DeveloperMode::Set(false);
  ASSERT_TRUE(h.LoadScene("MatrixGener"));
  h.Step(2);
  EXPECT_TRUE(h.Logged(LogType::Error, "start the game with --dev"));
  // In developer mode this scene shows 225 renderers; at most one here means the matrix was not
  // built.
  EXPECT_LE(Objects::FindAllOfType<render::MeshRenderer>().size(), 1u);
}

}  // namespace
}  // namespace quarnel::levels
