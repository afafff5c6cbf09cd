// Cost of unloading a scene and of destroying objects: linear in the objects.
#include <benchmark/benchmark.h>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Objects.h"
#include "tests/support/EngineHarness.h"

namespace quarnel {
namespace {

// Gives each object a behaviour with an update that does no work of its own.
class Idle : public Behaviour {
 protected:
  void Update() override {}
};

void Populate(int count) {
  for (int i = 0; i < count; ++i) Objects::Create("Object").AddComponent<Idle>();
}

void BM_UnloadScene(benchmark::State& state) {
  testing::EngineHarness h;
  h.WriteContent("Scenes/Empty.json", R"({"kind": "scene"})");
  for (auto _ : state) {
    // Creating the objects and running one frame over them stay outside the measurement.
    state.PauseTiming();
    Populate(static_cast<int>(state.range(0)));
    h.Step();
    state.ResumeTiming();
    h.LoadScene("Empty");  // a single load unloads every object of the scene before
  }
  // Reports objects per second, which should stay level across the three sizes if the cost is
  // linear.
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
// The iteration count is fixed at two, so the largest case creates 320,000 objects in total.
BENCHMARK(BM_UnloadScene)->Arg(10000)->Arg(80000)->Arg(160000)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_DestroyObjects(benchmark::State& state) {
  testing::EngineHarness h;
  for (auto _ : state) {
    state.PauseTiming();
    Populate(static_cast<int>(state.range(0)));
    h.Step();
    state.ResumeTiming();
    Objects::Visit(false, [](SceneObject& o) {
      Objects::Destroy(o);
      return true;
    });
    // This frame is timed too, so any work that Destroy leaves for the frame is included.
    h.Step();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_DestroyObjects)
    ->Arg(10000)
    ->Arg(80000)
    ->Arg(160000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);

}  // namespace
}  // namespace quarnel
