// The enemies' frame: 40 common, 20 melee and 5 sniper enemies of the shipped models, all aggressive around a
// player that moves in a circle, 20 s at 60 frames a second with 50 Hz physics, in a walled 60 x 60 room.
// Their own flow turns them to scouting after an attack; outside the timing each such enemy is made
// aggressive again, so that every timed frame starts with all 65 aggressive (aggressive_min says how many
// were). Timed per frame: the AI container and state machine, "Navigation", the fixed-step agent sync and the
// agents' simulation; the bodies are moved along the AI's wishes outside the timing, as the character systems
// would. Also the micro figures: a mesh sample, a 40-unit path around two blocks and a sight ray among 300
// wall boxes.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include "ai/RegisterAi.h"
#include "ai/core/AiFeature.h"
#include "ai/core/AiQueries.h"
#include "ai/core/AiStateFeature.h"
#include "ai/core/AiStates.h"
#include "ai/core/EnemiesType.h"
#include "ai/navigation/NavigationFeature.h"
#include "ai/types/AiTypeFeatures.h"
#include "bench/support/AllocationCounter.h"
#include "data/ContextsRoot.h"
#include "data/generated/Game/Game.h"
#include "data/generated/components/GameAiComponents.h"
#include "data/generated/components/GameCharacterComponents.h"
#include "data/generated/components/GameSceneComponents.h"
#include "data/generated/components/GameWeaponComponents.h"
#include "platform/core/Time.h"
#include "platform/engine/Layers.h"
#include "platform/engine/Objects.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/navigation/BakeSettings.h"
#include "platform/navigation/Navigation.h"
#include "platform/navigation/Path.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/render/RenderWorld.h"
#include "runtime/blueprints/EntitySaveLoader.h"
#include "runtime/core/IView.h"
#include "runtime/core/IdService.h"
#include "runtime/core/Services.h"
#include "runtime/core/SystemTree.h"
#include "runtime/roots/RuntimeTypes.h"
#include "runtime/services/EngineNavigationService.h"
#include "runtime/view/EngineView.h"
#include "runtime/view/EngineViewService.h"
#include "tests/support/EngineHarness.h"

namespace {

using quarnel::Vector3;
namespace nav = quarnel::navigation;

constexpr float kFrame = 1.0f / 60.0f;
constexpr float kFixed = 0.02f;
constexpr int kFrames = 20 * 60;

void RegisterTypes() {
  RegisterPlatformTypes();
  RegisterRuntimeTypes();
  RegisterAiTypes();
}

quarnel::testing::HarnessOptions Options() {
  quarnel::testing::HarnessOptions options;
  options.contentDir = QUARNEL_CONTENT_DIR;
  return options;
}

// The shipped content on a headless engine, a 60 x 60 floor with walls that both the mesh and the physics
// know, and the services the AI uses.
class Room {
 public:
  Room() : h(Options()) {
    quarnel::render::RenderWorld::Of(h.engine())
        .Install(h.engine(), {quarnel::render::DisplayMode::None, 64, 64});
    contexts.Reset();
    services.engine = &h.engine();
    services.id = std::make_unique<IdService>(contexts);
    services.view = std::make_unique<EngineViewService>(contexts, services);
    services.navigation = std::make_unique<EngineNavigationService>(contexts, h.engine());
    services.saveLoader = std::make_unique<EntitySaveLoader>(h.engine().resources());
    nav::BakeSource floor;
    floor.AddQuad(-30, -30, 30, 30, 0);
    for (int i = 0; i < 6; ++i) {
      const Vector3 at{-22.5f + 9.0f * static_cast<float>(i), 1, i % 2 ? 10.0f : -10.0f};
      floor.AddBox(at, {3, 2, 3});
      Box(at, {3, 2, 3});
    }
    nav::Navigation::current().world().Bake(floor);
    quarnel::physics::Physics::current().SyncTransforms();
  }

  void Box(Vector3 at, Vector3 size) {
    quarnel::SceneObject& o = quarnel::Objects::Create("Wall");
    o.transform().SetPosition(at);
    o.AddComponent<quarnel::physics::BoxCollider>().size = size;
  }

  GameEntity* Bind(const char* path, Vector3 at) {
    quarnel::SceneObject* object = quarnel::Objects::Instantiate(path);
    if (!object) return nullptr;
    object->transform().SetPosition(at);
    GameEntity* entity = contexts.game->CreateEntity();
    services.view->RegisterView(entity, *object);
    return entity;
  }

  // An enemy as the arenas register it, awake and aggressive.
  GameEntity* Enemy(const char* path, std::string_view type, Vector3 at, float need, bool melee) {
    GameEntity* enemy = Bind(path, at);
    if (!enemy) return nullptr;
    GameEntity* weapon = contexts.game->CreateEntity();
    weapon->AddId(services.id->GetNextId());
    quarnel::Transform* muzzle = enemy->registeCustomWeapon()->shootPoint;
    weapon->AddWeaponShootPoint(muzzle, muzzle);
    weapon->AddWeaponCooldown(0);
    if (melee) weapon->AddMeleeWeapon(10, 1, 0, 1);
    enemy->AddWeaponChoosen(weapon->id()->value);
    enemy->AddRegisterEnemy(nullptr, 1, std::string(type), std::make_shared<std::vector<std::string>>(), 0, 1,
                            nullptr);
    enemy->AddAI(need, {}, 0);
    enemy->AddHealth(1e9f, 1e9f);
    EnemiesType::SetEnemyType(enemy, type);
    enemy->isAIActivated(true);
    return enemy;
  }

  quarnel::testing::EngineHarness h;
  Contexts& contexts = Contexts::sharedInstance();
  Services services;
};

void Frame(double& now) {
  now += kFrame;
  quarnel::Time::BeginFrame(kFrame, now);
}

void BM_EnemiesFrame(benchmark::State& state) {
  RegisterTypes();
  Room room;
  AiFeatureRegistry registry;
  RegisterAiTypeFeatures(registry);
  SystemTree tree("Update");
  tree.Add(std::make_shared<AiStateFeature>(room.contexts, room.services, std::make_shared<SystemTree>("AI"),
                                            registry, true));
  tree.Add(std::make_shared<NavigationFeature>(room.contexts));
  SyncAgentCharSystem sync(room.contexts);

  GameEntity* player = room.Bind("Enemies/Common", {0, 0, 0});  // any body on the "Player" layer
  if (!player) {
    state.SkipWithError("the shipped models did not load");
    return;
  }
  player->view()->view->Go()->SetLayer(room.h.engine().layers().NameToLayer("Player"));
  player->isPlayer(true);
  std::vector<GameEntity*> enemies;
  for (int i = 0; i < 65; ++i) {
    const float a = static_cast<float>(i) * 0.61f;
    const float r = 12.0f + static_cast<float>(i % 5) * 3;
    const Vector3 at{std::cos(a) * r, 0, std::sin(a) * r};
    GameEntity* e = i < 40   ? room.Enemy("Enemies/Common", EnemiesType::AICOMMON, at, 9, false)
                    : i < 60 ? room.Enemy("Enemies/Melee", EnemiesType::AIMELEE, at, 1.8f, true)
                             : room.Enemy("Enemies/Sniper", EnemiesType::AISNIPER, at, 22, false);
    if (!e) {
      state.SkipWithError("an enemy model did not load");
      return;
    }
    enemies.push_back(e);
  }

  double now = 1;
  float fixed = 0;
  std::vector<double> frames;
  frames.reserve(kFrames);
  std::int64_t replans = 0;
  std::vector<float> checkTimes(enemies.size(), 0);
  // One whole frame; only the AI, navigation and agent part is timed.
  auto frame = [&](int index) {
    Frame(now);
    const float t = static_cast<float>(index) * kFrame;
    const Vector3 circle{std::cos(t * 0.5f) * 8, 0, std::sin(t * 0.5f) * 8};
    player->view()->view->Position(circle);
    player->ReplacePosition(circle);
    const auto start = std::chrono::steady_clock::now();
    for (fixed += kFrame; fixed >= kFixed; fixed -= kFixed) sync.Execute();
    tree.Execute();
    tree.Cleanup();
    nav::Navigation::current().world().Update(kFrame);  // the agents' simulation step
    const auto end = std::chrono::steady_clock::now();
    // The character systems' part: bodies walk along their wishes.
    for (std::size_t i = 0; i < enemies.size(); ++i) {
      GameEntity* e = enemies[i];
      if (e->hasAIInspect()) {
        if (e->aIInspect()->checkTime > checkTimes[i]) ++replans;
        checkTimes[i] = e->aIInspect()->checkTime;
      }
      if (!e->hasMovementCharacter()) continue;
      const quarnel::Vector2 dir = e->movementCharacter()->dir;
      const Vector3 p = e->view()->view->Position() + Vector3{dir.x, 0, dir.y} * (3 * kFrame);
      e->view()->view->Position(p);
      e->ReplacePosition(p);
    }
    return std::chrono::duration<double>(end - start).count();
  };
  // Those that left the aggressive state, back in it; how many were aggressive before.
  auto aggress = [&enemies] {
    int aggressive = 0;
    for (GameEntity* e : enemies) {
      if (e->isAiAggresiveState())
        ++aggressive;
      else
        AiStates::ReplaceState(e, EnemyState::Aggresive, -1);
    }
    return aggressive;
  };
  // The first passes make the types' features and give the first states; then all turn aggressive.
  for (int i = 0; i < 3; ++i) frame(i);
  aggress();
  int index = 3;
  int aggressiveMin = static_cast<int>(enemies.size());
  double turnedBack = 0;
  const std::uint64_t before = quarnel::bench::AllocationCount();
  for (auto _ : state) {
    int aggressive = 0;
    for (GameEntity* e : enemies) aggressive += e->isAiAggresiveState() ? 1 : 0;
    aggressiveMin = std::min(aggressiveMin, aggressive);
    const double seconds = frame(index++);
    state.SetIterationTime(seconds);
    if (frames.size() < frames.capacity()) frames.push_back(seconds);
    turnedBack += static_cast<double>(enemies.size()) - aggress();
  }
  const std::uint64_t allocations = quarnel::bench::AllocationCount() - before;
  std::vector<double> sorted = frames;
  std::sort(sorted.begin(), sorted.end());
  double sum = 0;
  for (double s : frames) sum += s;
  const double count = static_cast<double>(std::max<std::size_t>(frames.size(), 1));
  state.counters["mean_ms"] = sum / count * 1e3;
  state.counters["p99_ms"] = sorted.empty() ? 0 : sorted[static_cast<std::size_t>(0.99 * (count - 1))] * 1e3;
  state.counters["paths_per_s"] = static_cast<double>(replans) / (count * kFrame);
  state.counters["allocs_per_frame"] = static_cast<double>(allocations) / count;
  state.counters["aggressive_min"] = aggressiveMin;
  state.counters["turned_back_per_frame"] = turnedBack / count;
}
BENCHMARK(BM_EnemiesFrame)->UseManualTime()->Iterations(kFrames)->Unit(benchmark::kMillisecond);

// The walled room and 300 wall boxes for the micro figures.
class MicroRoom : public Room {
 public:
  MicroRoom() {
    for (int i = 0; i < 300; ++i) {
      const float x = -29.0f + static_cast<float>(i % 20) * 3;
      const float z = -29.0f + static_cast<float>(i / 20) * 4;
      if (std::abs(z) < 2) continue;  // a clear lane for the sight ray
      Box({x, 0.5f, z}, {0.5f, 1, 0.5f});
    }
    quarnel::physics::Physics::current().SyncTransforms();
  }
};

void BM_SamplePosition(benchmark::State& state) {
  RegisterTypes();
  MicroRoom room;
  Vector3 p;
  float x = 0;
  for (auto _ : state) {
    x = x > 25 ? -25 : x + 0.37f;
    benchmark::DoNotOptimize(room.services.navigation->SamplePosition({x, 3, x * 0.5f}, p));
  }
}
BENCHMARK(BM_SamplePosition)->Unit(benchmark::kMicrosecond);

void BM_Path40Units(benchmark::State& state) {
  RegisterTypes();
  MicroRoom room;
  nav::Path path;
  for (auto _ : state) {
    room.services.navigation->CalculatePath({-19, 0, -10}, {21, 0, -10}, path);  // around two blocks
    benchmark::DoNotOptimize(path.corners.size());
  }
  state.counters["corners"] = static_cast<double>(path.corners.size());
}
BENCHMARK(BM_Path40Units)->Unit(benchmark::kMicrosecond);

void BM_SightRay(benchmark::State& state) {
  RegisterTypes();
  MicroRoom room;
  GameEntity* enemy = room.Bind("Enemies/Common", {-20, 0, 0});
  if (!enemy) {
    state.SkipWithError("the shipped model did not load");
    return;
  }
  const Vector3 target{20, 1, 0};
  const int sight = ai::SightMask(room.h.engine().layers());
  quarnel::physics::Physics& physics = quarnel::physics::Physics::Of(room.h.engine());
  for (auto _ : state) benchmark::DoNotOptimize(ai::SightBlocked(physics, enemy, target, sight));
}
BENCHMARK(BM_SightRay)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
