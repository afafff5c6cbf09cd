// Cost of taking an object from the pool while many objects of the same path are in use.
#include <benchmark/benchmark.h>

#include "data/ContextsRoot.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/TypeRegistry.h"
#include "runtime/services/PoolService.h"
#include "runtime/view/EngineView.h"
#include "tests/support/EngineHarness.h"

namespace {

constexpr const char* kBullet = "Bench/Bullet";

void BM_PoolGetObjectWithLiveObjects(benchmark::State& state) {
  quarnel::TypeRegistry::global().Register<EngineView>("EngineView");
  quarnel::testing::EngineHarness h;
  h.WriteContent("Scenes/Empty.json", R"({"kind": "scene"})");
  h.WriteContent(
      std::string(kBullet) + ".json",
      R"({"kind": "template", "root": {"name": "Bullet", "components": [{"type": "EngineView"}]}})");
  h.LoadScene("Empty");
  Contexts& contexts = Contexts::sharedInstance();
  contexts.Reset();
  PoolService pool(contexts, h.engine());
  pool.InitPool();
  // The live objects stay switched on; one more object goes back and forth, so it is the only free one and
  // stands last in the path's list.
  const auto live = state.range(0);
  for (int64_t i = 0; i < live; ++i) pool.GetObject(kBullet, {}, quarnel::Quaternion::identity());
  pool.GetObject(kBullet, {}, quarnel::Quaternion::identity()).SetActive(false);
  for (auto _ : state) {
    quarnel::SceneObject& object = pool.GetObject(kBullet, {1, 0, 1}, quarnel::Quaternion::identity());
    benchmark::DoNotOptimize(&object);
    object.SetActive(false);
  }
  state.counters["live"] = static_cast<double>(live);
  contexts.Reset();
}
BENCHMARK(BM_PoolGetObjectWithLiveObjects)->Arg(10)->Arg(1000)->Arg(10000);

}  // namespace
