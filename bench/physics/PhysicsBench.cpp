// The reference arena: a floor, 160 static boxes, 10 triggers and 50 characters walking about, with 500
// bullets sphere-cast each step.
#include <benchmark/benchmark.h>

#include <array>
#include <memory>
#include <vector>

#include "bench/physics/AllocationCounter.h"
#include "platform/core/Random.h"
#include "platform/physics/CharacterMover.h"
#include "platform/physics/CollisionObject.h"
#include "platform/physics/PhysicsWorld.h"

namespace quarnel::physics {
namespace {

constexpr float kStep = 0.02f;
constexpr int kBullets = 500;

// Warm-up: 3000 steps (60 s of play) let every pool and array reach its working size.
constexpr int kWarmSteps = 3000;

// The world is declared before the objects built on it, and members are destroyed in reverse
// order, so the objects go first. The fixed random seed gives each benchmark the same starting
// arena.
struct Arena {
  PhysicsWorld world;
  std::vector<std::unique_ptr<CollisionObject>> statics;
  std::vector<std::unique_ptr<CharacterMover>> characters;
  std::vector<Vector3> headings;
  std::array<SphereCastHit, 6> hits{};
  Random random{42};

  Arena() {
    auto add = [&](Shape shape, Vector3 at, int layer, bool trigger) {
      statics.push_back(std::make_unique<CollisionObject>(world, std::move(shape), layer, trigger));
      statics.back()->SetPose(at, Quaternion::identity());
    };
    // Layer 0 holds the floor and boxes, layer 2 the triggers and layer 9 the characters. The
    // order of the random draws is part of the layout: an added or removed draw shifts everything
    // placed after it.
    add(Shape::Box({60, 0.1f, 60}), {0, 0, 0}, 0, false);
    for (int i = 0; i < 160; ++i)
      add(Shape::Box({1, 2, 1}), {random.Range(-29.0f, 29.0f), 1, random.Range(-29.0f, 29.0f)}, 0, false);
    for (int i = 0; i < 10; ++i)
      add(Shape::Box({3, 2, 3}), {random.Range(-25.0f, 25.0f), 1, random.Range(-25.0f, 25.0f)}, 2, true);
    for (int i = 0; i < 50; ++i) {
      characters.push_back(std::make_unique<CharacterMover>(world, 0.4f, 1.8f, Vector3{0, 0.9f, 0}, 9));
      characters.back()->SetPosition({random.Range(-28.0f, 28.0f), 0.05f, random.Range(-28.0f, 28.0f)});
      // Scaled to 3.5 units a second, which is 0.07 per step of 0.02 s.
      headings.push_back(Vector3{random.Range(-1.0f, 1.0f), 0, random.Range(-1.0f, 1.0f)}.normalized() *
                         3.5f);
    }
  }

  // The small downward part of each move presses the character to the floor. A move shorter than
  // 0.001 (1e-6 squared) counts as blocked, and the heading turns a quarter: (1, 0, 0) becomes (0,
  // 0, 1). A character stuck in a corner thus tries another side at its next move.
  void MoveCharacters() {
    for (std::size_t i = 0; i < characters.size(); ++i) {
      const Vector3 moved = characters[i]->Move(headings[i] * kStep + Vector3{0, -0.1f, 0}, kStep);
      if (moved.sqrMagnitude() < 1e-6f) headings[i] = Vector3{-headings[i].z, 0, headings[i].x};
    }
  }

  int CastBullets() {
    int total = 0;
    for (int b = 0; b < kBullets; ++b) {
      // Start points form a grid of 25 columns and 20 rows. Bullet 0 starts at x = -28, z = -28,
      // and bullet 499, in column 24 and row 19, at x = 27.2, z = 25.2.
      const Vector3 at{-28 + (b % 25) * 2.3f, 1, -28 + (b / 25) * 2.8f};
      const Vector3 dir{(b % 7) - 3.0f, 0, (b % 5) - 2.0f};
      // The mask leaves out layer 9, so bullets do not test the characters. The hits array is
      // reused by each cast and holds 6 results at most.
      total += world.SphereCast(at, dir, 0.25f, 0.25f, hits, ~LayerBit(9));
    }
    return total;
  }

  // Characters move and bullets are cast before the world is stepped; BM_ArenaStep measures these
  // three parts together.
  void PhysicsStep() {
    MoveCharacters();
    CastBullets();
    world.Step(kStep);
  }
};

void BM_ArenaStep(benchmark::State& state) {
  Arena arena;
  for (int i = 0; i < kWarmSteps; ++i) arena.PhysicsStep();
  const std::uint64_t before = bench::AllocationCount();
  for (auto _ : state) arena.PhysicsStep();
  bench::ReportAllocations(state, before);
}
BENCHMARK(BM_ArenaStep)->Unit(benchmark::kMicrosecond);

// Warmed up with whole steps, so the world is in the same state as in BM_ArenaStep, but then only
// the world is stepped. The gap between the two figures is the cost of the moves and casts.
void BM_SimulationOnly(benchmark::State& state) {
  Arena arena;
  for (int i = 0; i < kWarmSteps; ++i) arena.PhysicsStep();
  const std::uint64_t before = bench::AllocationCount();
  for (auto _ : state) arena.world.Step(kStep);
  bench::ReportAllocations(state, before);
}
BENCHMARK(BM_SimulationOnly)->Unit(benchmark::kMicrosecond);

void BM_SphereCast(benchmark::State& state) {
  Arena arena;
  // One full round of casts lets the query storage grow before allocations are counted.
  arena.CastBullets();
  const std::uint64_t before = bench::AllocationCount();
  int b = 0;
  for (auto _ : state) {
    // The row is wrapped at 20 because b keeps growing: b = 500 gives 500 / 25 % 20 = 0 and starts
    // the grid again.
    const Vector3 at{-28 + (b % 25) * 2.3f, 1, -28 + (b / 25 % 20) * 2.8f};
    benchmark::DoNotOptimize(
        arena.world.SphereCast(at, {1, 0, 0.3f}, 0.25f, 0.25f, arena.hits, ~LayerBit(9)));
    ++b;
  }
  bench::ReportAllocations(state, before);
}
BENCHMARK(BM_SphereCast);

void BM_AreaBlast(benchmark::State& state) {
  Arena arena;
  std::array<SphereCastHit, 12> hits{};
  // The same cast as the measured one, made once beforehand so that first-use allocations are not
  // counted. It is far larger than a bullet's, 4 against 0.25, and has room for 12 hits instead of
  // 6.
  arena.world.SphereCast({0, 1, 0}, {0, 0, 1}, 4, 4, hits);
  const std::uint64_t before = bench::AllocationCount();
  for (auto _ : state) benchmark::DoNotOptimize(arena.world.SphereCast({0, 1, 0}, {0, 0, 1}, 4, 4, hits));
  bench::ReportAllocations(state, before);
}
BENCHMARK(BM_AreaBlast);

void BM_Raycast(benchmark::State& state) {
  Arena arena;
  RaycastHit hit;
  const std::uint64_t before = bench::AllocationCount();
  int b = 0;
  for (auto _ : state) {
    // Rays start from 25 points along the z = -28 side and lean slightly in x as they cross the
    // arena, so successive iterations meet different boxes.
    const Vector3 at{-28 + (b % 25) * 2.3f, 1, -28};
    benchmark::DoNotOptimize(arena.world.Raycast(at, {0.2f, 0, 1}, 20, ~LayerBit(9), &hit));
    ++b;
  }
  bench::ReportAllocations(state, before);
}
BENCHMARK(BM_Raycast);

// One iteration is one character's move, taking the characters in turn, whereas MoveCharacters
// moves all 50. The world is not stepped in between, so the simulation stays out of the figure.
void BM_CharacterMove(benchmark::State& state) {
  Arena arena;
  arena.MoveCharacters();
  const std::uint64_t before = bench::AllocationCount();
  std::size_t i = 0;
  for (auto _ : state) {
    CharacterMover& c = *arena.characters[i % arena.characters.size()];
    const Vector3 moved =
        c.Move(arena.headings[i % arena.characters.size()] * kStep + Vector3{0, -0.1f, 0}, kStep);
    // The same quarter turn as in MoveCharacters; without it, blocked characters would push
    // against the same obstacle for the rest of the run.
    if (moved.sqrMagnitude() < 1e-6f) {
      Vector3& h = arena.headings[i % arena.characters.size()];
      h = Vector3{-h.z, 0, h.x};
    }
    ++i;
  }
  bench::ReportAllocations(state, before);
}
BENCHMARK(BM_CharacterMove);

}  // namespace
}  // namespace quarnel::physics
