/*
 * Sets up an engine over a copy of the source tree's content folder and, on request, plans and
 * stands one level in it. The constructor registers types, writes the content and restarts the
 * engine before installing the render world and clearing shared state; Stand then loads the
 * locations, plans from a seed and builds the scene from that plan.
 */
#include "LevelSceneFixture.h"

#include <filesystem>

#include "data/ContextsRoot.h"
#include "levels/RegisterLevels.h"
#include "platform/engine/Layers.h"
#include "platform/navigation/Navigation.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderWorld.h"
#include "platform/render/ShaderGlobals.h"
#include "runtime/core/GameRegistry.h"
#include "runtime/roots/RuntimeTypes.h"
#include "tests/support/SourceDir.h"

namespace quarnel::levels {

LevelSceneTest::LevelSceneTest(render::DisplayMode display, int width, int height) {
  physics::RegisterPhysicsTypes();
  navigation::RegisterNavigationTypes();
  render::RegisterRenderTypes();
  RegisterRuntimeTypes();
  GameRegistry registry;
  RegisterLevels(registry);
  const std::filesystem::path source = quarnel::testing::SourceDir();
  // Content is written under its path relative to the content folder, while reading takes the path
  // relative to the source root.
  for (const auto& file : std::filesystem::recursive_directory_iterator(source / "content"))
    if (file.is_regular_file())
      h.WriteContent(std::filesystem::relative(file.path(), source / "content").generic_string(),
                     quarnel::testing::ReadSourceFile(std::filesystem::relative(file.path(), source)));
  h.RestartEngine();
  // Installed after the restart, so that the render world belongs to the engine the tests use.
  render::RenderWorld::Of(h.engine()).Install(h.engine(), {display, width, height, false});
  Contexts::sharedInstance().Reset();
  // Shader globals and the sky outlive an engine: a play scene run earlier leaves its location's look.
  render::ShaderGlobals::Reset();
  render::RenderSettings::skybox.reset();
}

void LevelSceneTest::Stand(std::uint32_t seed) {
  all = SCRAllLocations::Load(h.engine().resources());
  builder = std::make_unique<DTTestController>(all.locations[0], all.pieces[0]);
  Random random(seed);
  planned = builder->GenerateRooms(false, 3, random);
  // A failure here returns from Stand alone: stood keeps its earlier value and the calling test
  // carries on.
  ASSERT_EQ(planned.status, GenerationStatus::Success);
  stood = StandLevel(planned.plan, all.locations[0], Contexts::sharedInstance(), h.engine(), nullptr);
}

void LevelSceneTest::RegisterLevelsForPlay() {
  GameRegistry& registry = GameRegistry::global();
  // The global registry outlives a single test, so one known name tells whether the level members
  // are already in it.
  if (!registry.Has("ArenaFeature")) RegisterLevels(registry);
}

int LevelSceneTest::Layer(const char* name) {
  return h.engine().layers().NameToLayer(name);
}

}  // namespace quarnel::levels
