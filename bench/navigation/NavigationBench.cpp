// A 60 x 60 room with a dividing wall and 8 blocks: bake time, path queries, and 50 agents walking.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "bench/physics/AllocationCounter.h"
#include "platform/core/Random.h"
#include "platform/navigation/NavAgent.h"
#include "platform/navigation/NavigationWorld.h"

namespace quarnel::navigation {
namespace {

// The wall is 50 long and centred on x = -5, so it spans -30 to 20 and leaves a gap of 10 at the
// right edge as the way between the halves. The blocks stand at x = -24 to 21.5 in steps of 6.5,
// alternating between z = -12 and z = 12.
BakeSource Room() {
  BakeSource s;
  s.AddQuad(-30, -30, 30, 30, 0);
  s.AddBox({-5, 1, 0}, {50, 2, 1});
  for (int i = 0; i < 8; ++i) s.AddBox({-24.0f + i * 6.5f, 0.75f, i % 2 ? 12.0f : -12.0f}, {4, 1.5f, 4});
  return s;
}

void BM_BakeRoom(benchmark::State& state) {
  const BakeSource room = Room();
  for (auto _ : state) {
    // A new world for each iteration, so every measurement is a bake from nothing.
    NavigationWorld nav;
    benchmark::DoNotOptimize(nav.Bake(room).polygonCount());
  }
}
BENCHMARK(BM_BakeRoom)->Unit(benchmark::kMillisecond);

void BM_CalculatePath(benchmark::State& state) {
  NavigationWorld nav;
  nav.Bake(Room());
  Path path;
  // The ends lie on opposite sides of the wall at x = -20, so the route must go round through the
  // gap. This first query runs before the count is taken, so first-use allocations stay out of it.
  nav.CalculatePath({-20, 0, -20}, {-20, 0, 20}, &path);
  const std::uint64_t before = bench::AllocationCount();
  for (auto _ : state) benchmark::DoNotOptimize(nav.CalculatePath({-20, 0, -20}, {-20, 0, 20}, &path));
  bench::ReportAllocations(state, before);
}
BENCHMARK(BM_CalculatePath);

// The game's loop for 50 enemies: the crowd steps, each body moves along its desired velocity and hands its
// position back; arrivals pick a new target.
void BM_CrowdUpdate(benchmark::State& state) {
  NavigationWorld nav;
  nav.Bake(Room());
  Random random(3);
  std::vector<std::unique_ptr<NavAgent>> agents;
  std::vector<Vector3> bodies;
  auto target = [&] { return Vector3{random.Range(-28.0f, 28.0f), 0, random.Range(-28.0f, 28.0f)}; };
  for (int i = 0; i < 50; ++i) {
    agents.push_back(std::make_unique<NavAgent>(nav));
    Vector3 at;
    // A random point may fall inside a block or the wall, so the start is moved to a nearby
    // walkable position, searched for within 10.
    nav.SamplePosition(target(), 10, &at);
    agents.back()->SetEnabled(true, at);
    agents.back()->SetDestination(target());
    // Bodies are matched to agents by index, so both lists must grow together.
    bodies.push_back(agents.back()->nextPosition());
  }
  constexpr float dt = 1.0f / 60.0f;
  auto frame = [&] {
    nav.Update(dt);
    for (std::size_t i = 0; i < agents.size(); ++i) {
      NavAgent& a = *agents[i];
      bodies[i] += a.desiredVelocity() * dt;
      a.SetNextPosition(bodies[i]);
      if (a.remainingDistance() < 0.5f) a.SetDestination(target());
    }
  };
  // Two seconds of walking at 60 frames a second let the crowd spread out and buffers grow before
  // allocations are counted.
  for (int i = 0; i < 120; ++i) frame();
  const std::uint64_t before = bench::AllocationCount();
  for (auto _ : state) frame();
  bench::ReportAllocations(state, before);
}
BENCHMARK(BM_CrowdUpdate)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace quarnel::navigation
