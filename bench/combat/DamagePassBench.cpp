// The frame passes that damage requests go through: "Modificators" (the damage systems with the homing,
// crit-helper and buff members) and "View" (line follow, hit flash, culling), at 10, 50 and 200 new requests
// per pass against 20 awake enemies without renderers (so no flash: the flash and the shake are left out, as
// the floating numbers are, until the HUD draws them). Each iteration is one pass; the requests are made
// before it, as the producers make them, and destroyed after it, as "Global Clean" does. Reported: the pass
// time and the heap allocations per pass after warm-up.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "bench/support/AllocationCounter.h"
#include "combat/RegisterCombat.h"
#include "combat/camera/CameraFeatures.h"
#include "data/ContextsRoot.h"
#include "data/generated/Game/Game.h"
#include "platform/engine/Objects.h"
#include "platform/engine/SceneObject.h"
#include "platform/physics/Collider.h"
#include "runtime/blueprints/EntitySaveLoader.h"
#include "runtime/core/GameRegistry.h"
#include "runtime/core/IdService.h"
#include "runtime/core/Services.h"
#include "runtime/services/EnginePhysicsService.h"
#include "runtime/view/EngineView.h"
#include "runtime/view/EngineViewService.h"
#include "tests/support/EngineHarness.h"

namespace {

constexpr int kEnemies = 20;
constexpr int kWarmUpPasses = 50;

class DamageScene {
 public:
  DamageScene() {
    h_.WriteContent("Settings/Layers.json", R"({"kind": "layers", "names": {"Player": 8, "Enemy": 9,
        "Reward": 10}})");
    h_.RestartEngine();
    contexts().Reset();
    services_.physics = std::make_unique<EnginePhysicsService>(contexts(), h_.engine());
    services_.engine = &h_.engine();
    services_.id = std::make_unique<IdService>(contexts());
    services_.view = std::make_unique<EngineViewService>(contexts(), services_);
    services_.saveLoader = std::make_unique<EntitySaveLoader>(h_.engine().resources());
    RegisterCombat(registry_);
    for (int i = 0; i < kEnemies; ++i) {
      const float a = 6.2831853f * static_cast<float>(i) / kEnemies;
      enemies_.push_back(Enemy({std::cos(a) * 10, 0, std::sin(a) * 10}));
    }
    modificators_ = registry_.Make("ModificatorFeature", "combat", contexts(), services_);
    view_ = std::make_shared<ViewFeature>(contexts());
    Systems(*modificators_).Initialize();
    view_->Initialize();
  }
  ~DamageScene() { contexts().Reset(); }

  // One pass of both features with `requests` new requests; the seconds of each, and the allocations.
  void Pass(int requests, double& modificators, double& view, std::uint64_t& allocations) {
    made_.clear();
    for (int i = 0; i < requests; ++i) {
      GameEntity* request = contexts().game->CreateEntity();
      request->AddSetDamage(enemies_[static_cast<std::size_t>(i % kEnemies)], 1);
      made_.push_back(request);
    }
    using Clock = std::chrono::steady_clock;
    const std::uint64_t before = quarnel::bench::AllocationCount();
    const auto t0 = Clock::now();
    Systems(*modificators_).Execute();
    Systems(*modificators_).Cleanup();
    const auto t1 = Clock::now();
    view_->Execute();
    view_->Cleanup();
    const auto t2 = Clock::now();
    allocations = quarnel::bench::AllocationCount() - before;
    modificators = std::chrono::duration<double>(t1 - t0).count();
    view = std::chrono::duration<double>(t2 - t1).count();
    for (GameEntity* request : made_) request->Destroy();
  }

 private:
  static Contexts& contexts() { return Contexts::sharedInstance(); }
  static quarnel::ecs::Systems& Systems(quarnel::ecs::ISystem& system) {
    return dynamic_cast<quarnel::ecs::Systems&>(system);
  }

  GameEntity* Enemy(quarnel::Vector3 position) {
    quarnel::SceneObject& object = quarnel::Objects::Create("Enemy");
    object.SetLayer(9);
    object.transform().SetPosition(position);
    object.AddComponent<EngineView>();
    object.AddComponent<quarnel::physics::CapsuleCollider>().center = {0, 1, 0};
    GameEntity* entity = contexts().game->CreateEntity();
    services_.view->RegisterView(entity, object);
    const float endless = std::numeric_limits<float>::max();
    entity->AddHealth(endless, endless);
    entity->AddAI(0, {}, 0);
    entity->isAIActivated(true);
    return entity;
  }

  quarnel::testing::EngineHarness h_;
  Services services_;
  GameRegistry registry_;
  std::vector<GameEntity*> enemies_;
  std::vector<GameEntity*> made_;
  std::shared_ptr<quarnel::ecs::ISystem> modificators_;
  std::shared_ptr<ViewFeature> view_;
};

void BM_DamagePasses(benchmark::State& state) {
  const int requests = static_cast<int>(state.range(0));
  DamageScene scene;
  double modificators = 0, view = 0;
  std::uint64_t allocations = 0;
  for (int i = 0; i < kWarmUpPasses; ++i) scene.Pass(requests, modificators, view, allocations);
  double sumModificators = 0, sumView = 0, sumAllocations = 0;
  for (auto _ : state) {
    scene.Pass(requests, modificators, view, allocations);
    state.SetIterationTime(modificators + view);
    sumModificators += modificators;
    sumView += view;
    sumAllocations += static_cast<double>(allocations);
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["modificators_us"] = sumModificators / n * 1e6;
  state.counters["view_us"] = sumView / n * 1e6;
  state.counters["allocs_per_pass"] = sumAllocations / n;
}

}  // namespace

BENCHMARK(BM_DamagePasses)->Arg(10)->Arg(50)->Arg(200)->UseManualTime()->Unit(benchmark::kMicrosecond);
