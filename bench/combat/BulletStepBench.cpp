// The four combat members of the fixed step over a 60 x 60 arena of about 300 boxes, with enemies that do not
// die and a held number of live bullets. Each benchmark iteration is one fixed step; the time reported is the
// measured systems' together, with the p50 / p95 of each system, the heap allocations per step after warm-up
// and the entity count at the start and after every bullet has expired. With modifiers, a third of the
// bullets home and a third split once, and a melee hero keeps swinging at three enemies; the homing, split
// and "Melee" passes are measured with the four.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "bench/support/AllocationCounter.h"
#include "combat/bullets/BulletSystems.h"
#include "combat/melee/MeleeFeature.h"
#include "combat/modifiers/ModifierSystems.h"
#include "data/ContextsRoot.h"
#include "data/generated/Game/Game.h"
#include "data/generated/components/GameSceneComponents.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Layers.h"
#include "platform/engine/Objects.h"
#include "platform/engine/SceneObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "runtime/core/IView.h"
#include "runtime/core/Services.h"
#include "runtime/services/EnginePhysicsService.h"
#include "runtime/view/EngineView.h"
#include "runtime/view/EngineViewService.h"
#include "tests/support/EngineHarness.h"

using quarnel::Vector3;

namespace {

constexpr float kBulletSpeed = 15.0f;
constexpr int kLifeSteps = 200;    // 4 s of fixed steps
constexpr int kWarmUpSteps = 250;  // 5 s
constexpr int kSwingSteps = 25;    // a swing every 0.5 s: live from its 5th step to its 15th
constexpr std::size_t kPasses = 7;
constexpr const char* kPassNames[kPasses] = {"check", "straight", "hit", "gener", "homing", "split", "melee"};
using PassTimes = std::array<double, kPasses>;

struct LiveBullet {
  GameEntity* entity;
  quarnel::SceneObject* object;
  int bornAt;
};

// The arena, its characters and the bullets; bullets that stop or expire go away as the destroy pipeline
// would take them, and new ones keep the live count. That housekeeping is outside the measured systems.
class Arena {
 public:
  Arena(int enemies, int bullets, bool modifiers) : target_(bullets), modifiers_(modifiers) {
    h_.WriteContent("Settings/Layers.json", R"({"kind": "layers", "names": {"Player": 8, "Enemy": 9,
        "Reward": 10}})");
    h_.RestartEngine();
    contexts().Reset();
    services_.physics = std::make_unique<EnginePhysicsService>(contexts(), h_.engine());
    services_.engine = &h_.engine();
    services_.id = std::make_unique<IdService>(contexts());
    services_.view = std::make_unique<EngineViewService>(contexts(), services_);
    const auto& layers = quarnel::Engine::current().layers();
    playerLayer_ = layers.NameToLayer("Player");
    enemyLayer_ = layers.NameToLayer("Enemy");
    const int reward = 1 << layers.NameToLayer("Reward");
    playerMask_ = ~(reward | (1 << playerLayer_));
    enemyMask_ = ~(reward | (1 << enemyLayer_));

    BuildWalls();
    shooters_.push_back(Character({0, 0, 0}, playerLayer_));
    for (int i = 0; i < enemies; ++i) {
      const float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(enemies);
      shooters_.push_back(Character({std::cos(a) * 18, 0, std::sin(a) * 18}, enemyLayer_));
    }
    quarnel::physics::Physics::current().SyncTransforms();
    if (modifiers_) BuildMeleeFight();
    startEntities_ = game().count();
    quarnel::Time::BeginFixedStep();  // the modifiers read the step's delta

    check_ = std::make_unique<CheckCollisionSystem>(contexts(), services_);
    straight_ = std::make_unique<StraightTransformSystem>(contexts());
    hits_ = std::make_unique<BulletCollisionSystem>(contexts(), services_);
    gener_ = std::make_unique<BulletHitGenerSystem>(contexts(), services_);
    homingFind_ = std::make_unique<HomingFindSystem>(contexts());
    homing_ = std::make_unique<HomingSystem>(contexts());
    split_ = std::make_unique<SplitBulletSystem>(contexts(), services_);
    melee_ = std::make_unique<MeleeFeature>(contexts(), services_);
  }

  ~Arena() {
    quarnel::Time::EndFixedStep();
    // The systems let go of their collected entities before the context is emptied.
    melee_.reset();
    split_.reset();
    homing_.reset();
    homingFind_.reset();
    gener_.reset();
    hits_.reset();
    straight_.reset();
    check_.reset();
    contexts().Reset();
  }

  int startEntities() const { return startEntities_; }
  int entities() const { return game().count(); }

  // One fixed step; `times` gets each system's seconds, in tree order, and `allocations` the heap
  // allocations of the measured systems' execute and cleanup.
  void Step(PassTimes& times, std::uint64_t& allocations) {
    Refill();
    if (modifiers_) Swing();
    using Clock = std::chrono::steady_clock;
    const std::uint64_t before = quarnel::bench::AllocationCount();
    auto t0 = Clock::now();
    check_->Execute();
    auto t1 = Clock::now();
    straight_->Execute();
    auto t2 = Clock::now();
    hits_->Execute();
    auto t3 = Clock::now();
    gener_->Execute();
    auto t4 = Clock::now();
    check_->Cleanup();
    auto t5 = t4, t6 = t4, t7 = t4;
    if (modifiers_) {
      t5 = Clock::now();
      homingFind_->Execute();
      homing_->Execute();
      t6 = Clock::now();
      split_->Execute();
      t7 = Clock::now();
      melee_->Execute();
      melee_->Cleanup();
    }
    auto t8 = Clock::now();
    allocations = quarnel::bench::AllocationCount() - before;
    times = {Seconds(t1 - t0), Seconds(t2 - t1), Seconds(t3 - t2), Seconds(t4 - t3),
             Seconds(t6 - t5), Seconds(t7 - t6), Seconds(t8 - t7)};
    Sweep();
    ++step_;
  }

  // Stops spawning and steps until every bullet has expired.
  void Drain() {
    target_ = 0;
    PassTimes times{};
    std::uint64_t allocations = 0;
    while (!live_.empty()) Step(times, allocations);
    Sweep();
  }

 private:
  static Contexts& contexts() { return Contexts::sharedInstance(); }
  static GameContext& game() { return *contexts().game; }
  static double Seconds(std::chrono::steady_clock::duration d) {
    return std::chrono::duration<double>(d).count();
  }

  void BuildWalls() {
    auto box = [](Vector3 center, Vector3 size) {
      quarnel::SceneObject& wall = quarnel::Objects::Create("Wall");
      wall.transform().SetPosition(center);
      wall.AddComponent<quarnel::physics::BoxCollider>().size = size;
    };
    box({0, 1, 30}, {60, 2, 1});
    box({0, 1, -30}, {60, 2, 1});
    box({30, 1, 0}, {1, 2, 60});
    box({-30, 1, 0}, {1, 2, 60});
    quarnel::Random rng(7);
    for (int i = 0; i < 296; ++i) {
      const Vector3 at{rng.Range(-28.0f, 28.0f), 1, rng.Range(-28.0f, 28.0f)};
      if (std::fabs(at.x) < 3 && std::fabs(at.z) < 3) continue;  // keep the player's spot open
      box(at, {rng.Range(0.5f, 2.0f), 2, rng.Range(0.5f, 2.0f)});
    }
  }

  quarnel::SceneObject* TakeObject() {
    if (free_.empty()) {
      quarnel::SceneObject* object = &quarnel::Objects::Create("Bullet");
      object->AddComponent<EngineView>();
      return object;
    }
    quarnel::SceneObject* object = free_.back();
    free_.pop_back();
    return object;
  }

  GameEntity* Bind(quarnel::SceneObject& object, Vector3 position, Vector3 forward) {
    object.transform().SetPositionAndRotation(position, quarnel::Quaternion::LookRotation(forward));
    object.SetActive(true);
    GameEntity* entity = game().CreateEntity();
    services_.view->RegisterView(entity, object);
    return entity;
  }

  GameEntity* Character(Vector3 position, int layer) {
    quarnel::SceneObject& object = quarnel::Objects::Create("Character");
    object.SetLayer(layer);
    object.AddComponent<EngineView>();
    auto& capsule = object.AddComponent<quarnel::physics::CapsuleCollider>();
    capsule.center = {0, 1, 0};
    GameEntity* entity = Bind(object, position, {0, 0, 1});
    const float endless = std::numeric_limits<float>::max();
    entity->AddHealth(endless, endless);
    if (layer == enemyLayer_) {
      entity->AddAI(0, {}, 0);
      entity->isAIActivated(true);
    }
    return entity;
  }

  // A melee hero in a corner with three enemies in reach and its chosen weapon.
  void BuildMeleeFight() {
    const Vector3 at{20, 0, 20};
    hero_ = Character(at, playerLayer_);
    quarnel::Transform& body = hero_->view()->view->Go()->transform();
    hero_->AddMeleeAttackPoint(1.5f, &body);
    for (float x : {-0.6f, 0.0f, 0.6f}) Character(at + Vector3{x, 0, 1}, enemyLayer_);
    sword_ = game().CreateEntity();
    sword_->AddId(services_.id->GetNextId());
    sword_->AddMeleeWeapon(12, 2, 0.3f, 2);
    sword_->AddWeaponCooldown(0);
    sword_->AddWeaponShootPoint(&body, &body);
    sword_->AddEntityOwner(hero_->id()->value);
    hero_->AddWeaponChoosen(sword_->id()->value);
  }

  // The swing's start and its animation events, as the cooldown recharge and the animator would give them.
  void Swing() {
    if (hero_->hasAnimCatcher()) hero_->RemoveAnimCatcher();
    switch (step_ % kSwingSteps) {
      case 0:
        sword_->ReplaceWeaponCooldown(0);
        hero_->isMeleeCheck(true);
        break;
      case 5:
        hero_->AddAnimCatcher("MeleeBegin");
        break;
      case 15:
        hero_->AddAnimCatcher("MeleeEnd");
        break;
      default:
        break;
    }
  }

  // Bullets from the player and the enemies in turn, in spread directions; every fourth one wobbles. With
  // modifiers, every third one homes and the next one splits once after 0.3 s.
  void Refill() {
    while (static_cast<int>(live_.size()) < target_) {
      const std::size_t n = spawned_++;
      GameEntity* shooter = shooters_[n % shooters_.size()];
      const bool fromPlayer = shooter == shooters_.front();
      const float yaw = static_cast<float>(n) * 2.39996f;
      const Vector3 dir{std::sin(yaw), 0, std::cos(yaw)};
      quarnel::SceneObject* object = TakeObject();
      GameEntity* bullet = Bind(*object, shooter->position()->Value() + Vector3{0, 1, 0} + dir, dir);
      bullet->isBullet(true);
      bullet->AddDamageDeal(10);
      bullet->AddCollider(0.5f, fromPlayer ? playerMask_ : enemyMask_);
      bullet->AddTime(0);
      bullet->AddTransformStraight(dir * kBulletSpeed);
      bullet->AddBulletGener("Effects/Impact");
      if (modifiers_ && n % 3 == 1) bullet->AddHoming(-1, 3);
      if (modifiers_ && n % 3 == 2) bullet->AddSplitBullet(1, 0.3f, 30);
      if (n % 4 == 0)
        bullet->AddCustomMovement([](Vector3 v, float t) {
          return v + Vector3{v.z, 0, -v.x} * std::sin(t * 8);
        });
      live_.push_back({bullet, object, step_});
    }
  }

  // The destroy pipeline's part: stopped and expired bullets go, their objects are free again; requests and
  // effect loads made this step are taken as their own systems would take them, split children get bound
  // as the view loading would bind them.
  void Sweep() {
    std::erase_if(live_, [this](const LiveBullet& b) {
      if (!b.entity->isDestroyEntity() && step_ - b.bornAt < kLifeSteps) {
        b.entity->ReplaceTime(b.entity->time()->value + quarnel::Time::fixedDeltaTime());
        return false;
      }
      b.object->SetActive(false);
      b.entity->Destroy();
      free_.push_back(b.object);
      return true;
    });
    for (GameEntity* e : game().GetGroup(GameMatcher::SetDamage()).GetEntities(scratch_)) e->Destroy();
    for (GameEntity* e : game().GetGroup(GameMatcher::LoadAsset()).GetEntities(scratch_)) {
      if (e->isBullet()) {
        live_.push_back({BindChild(*e), nullptr, step_});
        live_.back().object = e->view()->view->Go();
      } else {
        e->Destroy();
      }
    }
  }

  GameEntity* BindChild(GameEntity& child) {
    const auto load = *child.loadAsset();
    child.RemoveLoadAsset();
    quarnel::SceneObject* object = TakeObject();
    object->transform().SetPositionAndRotation(load.position, load.rotation);
    object->SetActive(true);
    services_.view->RegisterView(&child, *object);
    return &child;
  }

  quarnel::testing::EngineHarness h_;
  Services services_;
  std::unique_ptr<CheckCollisionSystem> check_;
  std::unique_ptr<StraightTransformSystem> straight_;
  std::unique_ptr<quarnel::ecs::ReactiveSystem<GameEntity>> hits_;
  std::unique_ptr<quarnel::ecs::ReactiveSystem<GameEntity>> gener_;
  std::unique_ptr<quarnel::ecs::ReactiveSystem<GameEntity>> homingFind_;
  std::unique_ptr<HomingSystem> homing_;
  std::unique_ptr<SplitBulletSystem> split_;
  std::unique_ptr<MeleeFeature> melee_;
  GameEntity* hero_ = nullptr;
  GameEntity* sword_ = nullptr;
  std::vector<GameEntity*> shooters_;
  std::vector<LiveBullet> live_;
  std::vector<quarnel::SceneObject*> free_;
  std::vector<GameEntity*> scratch_;
  int target_;
  bool modifiers_;
  int step_ = 0;
  std::size_t spawned_ = 0;
  int startEntities_ = 0;
  int playerLayer_ = 0, enemyLayer_ = 0, playerMask_ = -1, enemyMask_ = -1;
};

double Percentile(std::vector<double> samples, double p) {
  if (samples.empty()) return 0;
  const auto at = static_cast<std::size_t>(p * static_cast<double>(samples.size() - 1));
  std::nth_element(samples.begin(), samples.begin() + static_cast<std::ptrdiff_t>(at), samples.end());
  return samples[at];
}

// range(0) enemies, range(1) live bullets, range(2) 1 with the modifiers and the melee fight.
void BM_BulletFixedStep(benchmark::State& state) {
  const bool modifiers = state.range(2) != 0;
  Arena arena(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), modifiers);
  PassTimes times{};
  std::uint64_t stepAllocations = 0;
  for (int i = 0; i < kWarmUpSteps; ++i) arena.Step(times, stepAllocations);

  const std::size_t passes = modifiers ? kPasses : 4;
  std::array<std::vector<double>, kPasses> samples;
  std::vector<double> totals;
  std::uint64_t allocations = 0;
  for (auto _ : state) {
    arena.Step(times, stepAllocations);
    allocations += stepAllocations;
    double total = 0;
    for (std::size_t s = 0; s < passes; ++s) {
      samples[s].push_back(times[s] * 1e6);
      total += times[s];
    }
    totals.push_back(total * 1e6);
    state.SetIterationTime(total);
  }
  for (std::size_t s = 0; s < passes; ++s) {
    state.counters[std::string(kPassNames[s]) + "_p50_us"] = Percentile(samples[s], 0.5);
    state.counters[std::string(kPassNames[s]) + "_p95_us"] = Percentile(samples[s], 0.95);
  }
  state.counters["step_p50_us"] = Percentile(totals, 0.5);
  state.counters["step_p95_us"] = Percentile(totals, 0.95);
  state.counters["allocs_per_step"] =
      static_cast<double>(allocations) / static_cast<double>(std::max<std::int64_t>(state.iterations(), 1));
  state.counters["entities_start"] = arena.startEntities();
  arena.Drain();
  state.counters["entities_end"] = arena.entities();
}

}  // namespace

BENCHMARK(BM_BulletFixedStep)
    ->ArgNames({"enemies", "bullets", "modifiers"})
    ->ArgsProduct({{10, 30}, {100, 500, 2000}, {0, 1}})
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(1500);
