// The reference arena as the game builds it: scene objects with collider components, characters moved in
// their fixed update, 500 bullet casts a step. Measures whole fixed steps: transform sync, moves, casts,
// simulation, body write-back and trigger dispatch.
#include <benchmark/benchmark.h>

#include <array>

#include "bench/physics/AllocationCounter.h"
#include "platform/core/Random.h"
#include "platform/engine/Objects.h"
#include "platform/engine/SceneObject.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "tests/support/EngineHarness.h"

namespace quarnel::physics {
namespace {

class Wanderer : public Behaviour {
 public:
  Vector3 heading;

 protected:
  void FixedUpdate() override {
    const Vector3 moved =
        GetComponent<CharacterController>()->Move(heading * Time::deltaTime() + Vector3{0, -0.1f, 0});
    if (moved.sqrMagnitude() < 1e-6f) heading = {-heading.z, 0, heading.x};
  }
};

class Gun : public Behaviour {
 protected:
  void FixedUpdate() override {
    for (int b = 0; b < 500; ++b) {
      const Vector3 at{-28 + (b % 25) * 2.3f, 1, -28 + (b / 25) * 2.8f};
      Physics::current().SphereCast(at, {(b % 7) - 3.0f, 0, (b % 5) - 2.0f}, 0.25f, 0.25f, hits,
                                    ~LayerBit(9));
    }
  }

 private:
  std::array<SphereCastHit, 6> hits{};
};

void BM_EngineArenaFixedStep(benchmark::State& state) {
  testing::EngineHarness h;
  RegisterPhysicsTypes();
  Random random(42);
  auto box = [&](Vector3 at, Vector3 size, int layer, bool trigger) {
    SceneObject& o = Objects::Create("Box");
    o.SetLayer(layer);
    o.transform().SetPosition(at);
    auto& c = o.AddComponent<BoxCollider>();
    c.size = size;
    c.isTrigger = trigger;
  };
  box({0, 0, 0}, {60, 0.1f, 60}, 0, false);
  for (int i = 0; i < 160; ++i)
    box({random.Range(-29.0f, 29.0f), 1, random.Range(-29.0f, 29.0f)}, {1, 2, 1}, 0, false);
  for (int i = 0; i < 10; ++i)
    box({random.Range(-25.0f, 25.0f), 1, random.Range(-25.0f, 25.0f)}, {3, 2, 3}, 2, true);
  for (int i = 0; i < 50; ++i) {
    SceneObject& o = Objects::Create("Enemy");
    o.SetLayer(9);
    o.transform().SetPosition({random.Range(-28.0f, 28.0f), 0.05f, random.Range(-28.0f, 28.0f)});
    auto& cc = o.AddComponent<CharacterController>();
    cc.radius = 0.4f;
    cc.height = 1.8f;
    cc.center = {0, 0.9f, 0};
    o.AddComponent<Wanderer>().heading =
        Vector3{random.Range(-1.0f, 1.0f), 0, random.Range(-1.0f, 1.0f)}.normalized() * 3.5f;
  }
  Objects::Create("Gun").AddComponent<Gun>();
  for (int i = 0; i < 3000; ++i) h.StepFixed();
  const std::uint64_t before = bench::AllocationCount();
  for (auto _ : state) h.StepFixed();
  bench::ReportAllocations(state, before);
}
BENCHMARK(BM_EngineArenaFixedStep)->Unit(benchmark::kMicrosecond);

// A level's worth of pieces that never move (walls, floor tiles, props under parents), taken up before a
// step: what the physics costs per sync when nothing changed.
void BM_StaticCollidersSync(benchmark::State& state) {
  testing::EngineHarness h;
  RegisterPhysicsTypes();
  Random random(7);
  SceneObject& level = Objects::Create("Level");
  for (int i = 0; i < state.range(0); ++i) {
    SceneObject& o = Objects::Create("Wall", &level.transform());
    o.transform().SetPosition({random.Range(-100.0f, 100.0f), 1, random.Range(-100.0f, 100.0f)});
    if (i % 3 == 0)
      o.AddComponent<SphereCollider>().radius = 0.6f;
    else
      o.AddComponent<BoxCollider>().size = {1, 2, 1};
  }
  Physics& physics = Physics::current();
  physics.SyncTransforms();
  for (auto _ : state) physics.SyncTransforms();
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_StaticCollidersSync)->Arg(4000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace quarnel::physics
