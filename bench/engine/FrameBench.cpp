// Cost of the frame loop and of object creation; prints heap allocations per warm frame.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "platform/core/Math.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Objects.h"
#include "platform/engine/TypeRegistry.h"
#include "tests/support/EngineHarness.h"

namespace {

// Atomic so that allocations on several threads add up. Relaxed order is enough because no other
// data depends on the counter.
std::atomic<long> g_allocations{0};

}  // namespace

// The standard operator new[] calls this one, so arrays are counted too; over-aligned allocations
// go through forms not replaced here.
void* operator new(std::size_t size) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
// The replaced operator new takes its memory from malloc, so free is the matching release.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}
#pragma GCC diagnostic pop

namespace quarnel {
namespace {

// Does a little typical work per frame: one transform write in Update and one read in LateUpdate.
// Scaling by deltaTime keeps the turning speed independent of the frame rate.
class Spinner : public Behaviour {
 public:
  float speed = 90;

 protected:
  void Update() override { transform().SetYaw(transform().yaw() + speed * Time::deltaTime()); }
  void LateUpdate() override { position_ = transform().position(); }

 private:
  Vector3 position_;
};

// The template names the type "Spinner" and its field "speed", so both must be registered under
// these names before it is instantiated. Each benchmark calls this itself, as a filter may run
// just one of them.
void Register() {
  TypeRegistry::global().Register<Spinner>("Spinner").Field("speed", &Spinner::speed);
}

void BM_FrameWithBehaviours(benchmark::State& state) {
  Register();
  testing::EngineHarness h;
  SceneObject& root = Objects::Create("Root");
  for (int i = 0; i < state.range(0); ++i) Objects::Create("S", &root.transform()).AddComponent<Spinner>();
  // Run before the baseline is read, so allocations of the first frames are left out.
  h.Step(3);  // warm
  const long before = g_allocations.load();
  long frames = 0;
  for (auto _ : state) {
    h.Step();
    ++frames;
  }
  state.counters["allocs/frame"] =
      static_cast<double>(g_allocations.load() - before) / static_cast<double>(frames);
}
BENCHMARK(BM_FrameWithBehaviours)->Arg(100)->Arg(1000);

// One iteration makes three objects and two Spinners from the template, destroys them and runs a
// frame. The root's speed is set to 10; child A gives none.
void BM_InstantiateTemplateAndDestroy(benchmark::State& state) {
  Register();
  testing::EngineHarness h;
  h.WriteContent("Bench/Thing.json", R"({"kind":"template","root":{"name":"Thing",
    "components":[{"type":"Spinner","fields":{"speed":10}}],
    "children":[{"name":"A","components":[{"type":"Spinner"}]},{"name":"B"}]}})");
  for (auto _ : state) {
    SceneObject* o = Objects::Instantiate("Bench/Thing");
    Objects::Destroy(*o);
    h.Step();
  }
}
BENCHMARK(BM_InstantiateTemplateAndDestroy);

void BM_CopyObject(benchmark::State& state) {
  Register();
  testing::EngineHarness h;
  SceneObject& original = Objects::Create("Original");
  original.AddComponent<Spinner>();
  Objects::Create("Child", &original.transform()).AddComponent<Spinner>();
  for (auto _ : state) {
    SceneObject& copy = Objects::Instantiate(original);
    // Only the copy is destroyed, so the original with its child serves every iteration.
    Objects::Destroy(copy);
    h.Step();
  }
}
BENCHMARK(BM_CopyObject);

}  // namespace
}  // namespace quarnel

BENCHMARK_MAIN();
