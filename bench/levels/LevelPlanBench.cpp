// The level builder's pure plan for the shipped default location, over many seeds.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <vector>

#include "levels/DTTestController.h"
#include "levels/LevelGeneration.h"
#include "levels/SCRAllLocations.h"
#include "platform/engine/Resources.h"

namespace {

using namespace quarnel;
using namespace quarnel::levels;

// Counts CPU time of the calling thread only, so time spent waiting or on other threads does not
// show in the figures.
double ThreadMillis() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

// Sorts its own copy, which matters here: the total and generation lists are paired by index and
// must keep their order. With 1000 stages, 0.99 reads index 990; the clamp covers p = 1. An empty
// list is not allowed.
double Percentile(std::vector<double> values, double p) {
  std::sort(values.begin(), values.end());
  return values[std::min(values.size() - 1,
                         static_cast<std::size_t>(p * static_cast<double>(values.size())))];
}

// Both objects are made on the first call and live until exit. The resources come first because
// the load reads from them, and statics are destroyed in reverse order, so they also outlive the
// locations.
const SCRAllLocations& Locations() {
  static Resources resources(QUARNEL_CONTENT_DIR);
  static const SCRAllLocations all = SCRAllLocations::Load(resources);
  return all;
}

// Per stage: the generator and plan together, and the plan alone (thread CPU time), with the plan's size.
void BM_PlanLevel(benchmark::State& state) {
  const SCRAllLocations& all = Locations();
  const int seeds = static_cast<int>(state.range(0));
  DTTestController builder(all.locations[0], all.pieces[0]);
  DTRoomCorridors layout;
  std::vector<double> total, generation;
  double placements = 0, floors = 0, doors = 0;
  for (auto _ : state) {
    total.clear();
    generation.clear();
    placements = floors = doors = 0;
    for (int seed = 0; seed < seeds; ++seed) {
      Random random(static_cast<std::uint32_t>(seed));
      double begin = ThreadMillis();
      const PlannedLevel level = builder.GenerateRooms(false, 3, random);
      total.push_back(ThreadMillis() - begin);
      benchmark::DoNotOptimize(level.plan.placements.data());
      placements += static_cast<double>(level.plan.placements.size());
      floors += static_cast<double>(level.plan.floors.size());
      doors += static_cast<double>(level.plan.doors.size());

      // The same stage's generator alone, so the plan's share shows.
      Random again(static_cast<std::uint32_t>(seed));
      // Has to describe the same stage as the GenerateRooms call above: the same 3 arenas, and the
      // limits of the same first location and piece set. With the same seed as well, the two
      // timings can be subtracted.
      RoomSizes sizes{all.locations[0].arenaConf.minSize, all.locations[0].arenaConf.maxSize, 3,
                      all.pieces[0].finishRoom, all.pieces[0].boosterRoom};
      begin = ThreadMillis();
      GenerateLevelLayout(layout, sizes, again);
      generation.push_back(ThreadMillis() - begin);
    }
  }
  // The plan's share is found stage by stage, before any percentile is taken, since a difference
  // of two medians is not the median of the differences. The two runs are timed separately, so
  // noise can make the generator alone look slower: 2.0 ms in total against 2.1 ms gives 0, not
  // -0.1.
  std::vector<double> plan(total.size());
  for (std::size_t k = 0; k < total.size(); ++k) plan[k] = std::max(0.0, total[k] - generation[k]);
  const double n = seeds;
  state.counters["stage_median_ms"] = Percentile(total, 0.5);
  state.counters["stage_p99_ms"] = Percentile(total, 0.99);
  state.counters["plan_median_ms"] = Percentile(plan, 0.5);
  state.counters["plan_p99_ms"] = Percentile(plan, 0.99);
  state.counters["placements"] = placements / n;
  state.counters["floor_planes"] = floors / n;
  state.counters["doors"] = doors / n;
}
BENCHMARK(BM_PlanLevel)->ArgNames({"seeds"})->Arg(1000)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
