// The whole stage build of the shipped default location over many seeds: plan, instantiate, bake, capture
// (six faces per room under software GL when there is GL), merge; then the draw calls of the built stage
// from the play camera's offset over the start room and each arena, and of the whole stage from above.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <vector>

#include "data/ContextsRoot.h"
#include "data/generated/components/GameBoosterComponents.h"
#include "levels/CombineRoomObjSystem.h"
#include "levels/DTTestController.h"
#include "levels/LevelSceneBuilder.h"
#include "levels/RegisterLevels.h"
#include "levels/SCRAllLocations.h"
#include "platform/engine/Layers.h"
#include "platform/engine/Objects.h"
#include "platform/navigation/Navigation.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderComponents.h"
#include "platform/render/RenderWorld.h"
#include "runtime/core/GameRegistry.h"
#include "runtime/roots/RuntimeTypes.h"
#include "tests/support/EngineHarness.h"

namespace {

using namespace quarnel;
using namespace quarnel::levels;

// Wall time on a clock that never jumps back. Unlike thread CPU time it includes waiting and work
// done on other threads, so load on the machine shows in it.
double WallMillis() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

// Works on a sorted copy and reads index p times size, clamped to the last element. The list must
// hold at least one value.
double Percentile(std::vector<double> values, double p) {
  std::sort(values.begin(), values.end());
  return values[std::min(values.size() - 1,
                         static_cast<std::size_t>(p * static_cast<double>(values.size())))];
}

// Types and level members are registered before the harness loads a scene. For each seed the build
// alone is timed; object counting and the camera frames follow outside the timed span, on the
// stage just built.
void BM_StandLevel(benchmark::State& state) {
  physics::RegisterPhysicsTypes();
  navigation::RegisterNavigationTypes();
  render::RegisterRenderTypes();
  RegisterRuntimeTypes();
  GameRegistry registry;
  RegisterLevels(registry);
  testing::HarnessOptions options;
  options.contentDir = QUARNEL_CONTENT_DIR;
  testing::EngineHarness h(options);
  auto& render = render::RenderWorld::Of(h.engine());
  render.Install(h.engine(), {render::DisplayMode::Headless, 640, 360, false});
  const SCRAllLocations all = SCRAllLocations::Load(h.engine().resources());
  DTTestController builder(all.locations[0], all.pieces[0]);
  const int seeds = static_cast<int>(state.range(0));
  std::vector<double> millis;
  double objects = 0, drawCalls = 0, worstDrawCalls = 0, overviewCalls = 0;
  for (auto _ : state) {
    for (int seed = 0; seed < seeds; ++seed) {
      // Each stage starts from the empty scene and reset contexts, so objects and entities of the
      // previous seed are neither counted nor drawn. This happens before the clock starts.
      h.LoadScene("EmptyScene");
      Contexts::sharedInstance().Reset();
      Random random(static_cast<std::uint32_t>(seed));
      const double begin = WallMillis();
      const PlannedLevel level = builder.GenerateRooms(false, 3, random);
      StandLevel(level.plan, all.locations[0], Contexts::sharedInstance(), h.engine(), nullptr);
      // The merge runs on what StandLevel has just put into the scene and the contexts, so it must
      // come second; it is part of the timed build.
      CombineRoomObjSystem(Contexts::sharedInstance()).Initialize();
      millis.push_back(WallMillis() - begin);

      // Counted before the overview camera is created, so the total holds the stage without the
      // measuring object. The comma expression adds one and then returns true for each object.
      int count = 0;
      Objects::Visit(true, [&](SceneObject&) { return ++count, true; });
      objects += count;
      SceneObject& eye = Objects::Create("Overview");
      eye.transform().SetPositionAndRotation(
          {level.plan.gridSize.x * 0.5f, 200, level.plan.gridSize.y * 0.5f}, Quaternion::Euler(90, 0, 0));
      auto& camera = eye.AddComponent<render::CameraComponent>();
      camera.orthographic = true;
      // Half the longer side of the grid, seen from above its centre: a grid of 120 by 80 gives
      // 60.
      camera.orthographicSize = std::max(level.plan.gridSize.x, level.plan.gridSize.y) * 0.5f;
      camera.farClipPlane = 400;
      // All layers except the minimap's: the shift sets that layer's single bit and the complement
      // clears it from a full mask.
      camera.cullingMask = ~(1 << h.engine().layers().NameToLayer("Minimap"));
      // The statistics belong to the last frame, so a step has to run after each camera change and
      // before they are read.
      h.Step();
      overviewCalls += render.lastFrameStats().drawCalls;
      // The play scene's camera offset, over the start point and over each arena's centre.
      camera.orthographic = false;
      camera.fieldOfView = 60;
      std::vector<Vector3> spots{level.plan.respawn};
      for (const ArenaSpawner& arena : level.plan.spawners) spots.push_back(arena.centre);
      for (const Vector3& spot : spots) {
        // From 20 above and 12 behind, a pitch of 60 degrees meets the spot's height 20 / tan 60 =
        // 11.5 ahead, so the view centres almost on the spot.
        eye.transform().SetPositionAndRotation(spot + Vector3{0, 20, -12}, Quaternion::Euler(60, 0, 0));
        h.Step();
        const double calls = render.lastFrameStats().drawCalls;
        // Each stage adds the mean over its spots, so a stage with more arenas weighs no more than
        // another. With a start and 3 arenas, each view counts a quarter.
        drawCalls += calls / static_cast<double>(spots.size());
        worstDrawCalls = std::max(worstDrawCalls, calls);
      }
    }
  }
  state.counters["median_ms"] = Percentile(millis, 0.5);
  // With 50 stages, 0.99 * 50 rounds down to index 49, the last one, so this figure equals the
  // slowest build.
  state.counters["p99_ms"] = Percentile(millis, 0.99);
  // The sums run over all iterations and are not cleared, so they are divided by the number of
  // builds timed, which grows with them.
  state.counters["objects"] = objects / static_cast<double>(millis.size());
  state.counters["play_view_draw_calls"] = drawCalls / static_cast<double>(millis.size());
  state.counters["max_play_view_draw_calls"] = worstDrawCalls;
  state.counters["whole_stage_draw_calls"] = overviewCalls / static_cast<double>(millis.size());
  state.counters["gl"] = render.device()->hasGl() ? 1 : 0;
}
BENCHMARK(BM_StandLevel)->ArgNames({"seeds"})->Arg(50)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
