// The pure level generator over many seeds, and the clearance test in its two forms.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <vector>

#include "levels/GridClearance.h"
#include "levels/LevelGeneration.h"

namespace {

using namespace quarnel;
using namespace quarnel::levels;

// Room sizes shared by the benchmarks here. Only the arena count varies, so runs with different
// counts differ in the number of rooms and not in the size limits or the finish and booster rooms.
RoomSizes PlaySizes(int arenas) {
  RoomSizes sizes;
  sizes.minSize = 20;
  sizes.maxSize = 45;
  sizes.countRooms = arenas;
  sizes.finishRoom = {21, 21};
  sizes.boosterRoom = {11, 11};
  return sizes;
}

// CPU time of this thread, so other load on the machine does not count against a stage.
double ThreadMillis() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

double Percentile(std::vector<double> values, double p) {
  std::sort(values.begin(), values.end());
  const std::size_t i =
      std::min(values.size() - 1, static_cast<std::size_t>(p * static_cast<double>(values.size())));
  return values[i];
}

// One pass over the seeds per iteration; per-stage figures (thread CPU time) are reported as counters.
void BM_GenerateLevel(benchmark::State& state) {
  const RoomSizes sizes = PlaySizes(static_cast<int>(state.range(0)));
  const int seeds = static_cast<int>(state.range(1));
  DTRoomCorridors layout;
  std::vector<double> millis;
  double cells = 0, expansions = 0, searches = 0, passes = 0, attempts = 0, failures = 0, longestSearch = 0;
  for (auto _ : state) {
    millis.clear();
    // Every figure starts again with each pass, so the counters describe the last pass alone and
    // can be divided by the number of seeds.
    cells = expansions = searches = passes = attempts = failures = longestSearch = 0;
    for (int seed = 0; seed < seeds; ++seed) {
      Random random(static_cast<std::uint32_t>(seed));
      const double begin = ThreadMillis();
      const LevelLayout level = GenerateLevelLayout(layout, sizes, random);
      // Reading a cell inside the timed span keeps the generated grid in use, so the work cannot
      // be optimised away.
      benchmark::DoNotOptimize(layout.grid().GetCell(0, 0));
      millis.push_back(ThreadMillis() - begin);
      const GenerationStats& s = layout.stats();
      cells += s.gridCells;
      expansions += static_cast<double>(s.expansions);
      searches += s.searches;
      passes += s.overlapPasses;
      attempts += level.attempts;
      // The comparison adds 1 for each level that did not succeed; unlike the averages, this total
      // is reported undivided.
      failures += level.status != GenerationStatus::Success;
      longestSearch = std::max(longestSearch, static_cast<double>(s.maxExpansions));
    }
  }
  const double n = seeds;
  state.counters["median_ms"] = Percentile(millis, 0.5);
  state.counters["p99_ms"] = Percentile(millis, 0.99);
  state.counters["max_ms"] = Percentile(millis, 1.0);
  state.counters["grid_cells"] = cells / n;
  state.counters["expansions"] = expansions / n;
  state.counters["searches"] = searches / n;
  state.counters["max_search_exp"] = longestSearch;
  state.counters["overlap_passes"] = passes / n;
  state.counters["attempts"] = attempts / n;
  state.counters["failed_levels"] = failures;
}
// A single iteration is enough because it already covers 1000 seeds, which is what the percentiles
// are taken over.
BENCHMARK(BM_GenerateLevel)
    ->ArgNames({"arenas", "seeds"})
    ->Args({3, 1000})
    ->Args({6, 1000})
    ->Args({12, 1000})
    ->Args({24, 1000})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// The clearance test at the search's radius over every cell of a generated play level.
const DTGrid& SampleGrid() {
  // The grid is made once, from a fixed seed, and kept for the whole run, so both clearance
  // benchmarks test the same cells.
  static DTRoomCorridors layout;
  static bool made = false;
  if (!made) {
    Random random(1);
    GenerateLevelLayout(layout, PlaySizes(3), random);
    made = true;
  }
  return layout.grid();
}

void BM_ValidCellsRecursive(benchmark::State& state) {
  const DTGrid& grid = SampleGrid();
  int valid = 0;
  for (auto _ : state)
    for (int x = 0; x < grid.Width(); x += 7)
      for (int y = 0; y < grid.Height(); y += 7) valid += ValidCellsRecursive(grid, x, y, 4, cell::kCustom);
  benchmark::DoNotOptimize(valid);
  // Adding 6 before dividing by 7 rounds up, which matches the loop's stride: a width of 100
  // visits x = 0, 7, ..., 98, and 106 / 7 gives those 15 columns.
  state.SetItemsProcessed(state.iterations() * ((grid.Width() + 6) / 7) * ((grid.Height() + 6) / 7));
}
BENCHMARK(BM_ValidCellsRecursive)->Unit(benchmark::kMillisecond);

void BM_ValidCellsTable(benchmark::State& state) {
  const DTGrid& grid = SampleGrid();
  // Constructed ahead of the loop, so the figure covers the lookups and leaves out the cost of the
  // constructor.
  ClearanceTable table(grid);
  int valid = 0;
  for (auto _ : state)
    for (int x = 0; x < grid.Width(); x += 7)
      for (int y = 0; y < grid.Height(); y += 7) valid += table.ValidCells(x, y, 4, cell::kCustom);
  benchmark::DoNotOptimize(valid);
  state.SetItemsProcessed(state.iterations() * ((grid.Width() + 6) / 7) * ((grid.Height() + 6) / 7));
}
BENCHMARK(BM_ValidCellsTable)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
