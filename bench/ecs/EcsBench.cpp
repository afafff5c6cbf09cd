// Google Benchmark cases of the entity store: one per workload, reported as time per operation together with
// the heap allocations per operation once the workload is warm (expected 0).

#include <benchmark/benchmark.h>

#include "bench/ecs/Workloads.h"
#include "bench/support/AllocationCounter.h"

namespace {

using quarnel::bench::AllocationCount;
using quarnel::ecs::bench::MakeWorkload;

void RunWorkload(benchmark::State& state, const std::string& name, std::int64_t batch) {
  auto workload = MakeWorkload(name);
  std::uint64_t allocations = 0;
  for (auto _ : state) {
    const std::uint64_t before = AllocationCount();
    workload->Run(batch);
    allocations += AllocationCount() - before;
  }
  const double operations = static_cast<double>(state.iterations()) * static_cast<double>(batch);
  // Shown with an SI prefix: "35.1n" is 35.1 ns per operation.
  state.counters["time_per_op"] =
      benchmark::Counter(operations, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["allocs_per_op"] = static_cast<double>(allocations) / operations;
}

void Register(const char* name, std::int64_t batch) {
  benchmark::RegisterBenchmark(name, [name, batch](benchmark::State& s) { RunWorkload(s, name, batch); });
}

}  // namespace

int main(int argc, char** argv) {
  Register("create_destroy", 1000);
  Register("add_remove", 1000);
  Register("replace_collected", 1024);
  Register("flag_toggle", 1000);
  Register("get", 10000);
  Register("group_iterate", 10000);
  Register("index_lookup", 10000);
  Register("game_group_iterate", 10000);
  Register("game_group_iterate_store", 10000);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
