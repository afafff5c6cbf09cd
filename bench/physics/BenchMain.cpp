// The main of the physics and navigation benchmarks: library allocators are counted from the start.

#include <benchmark/benchmark.h>

#include "bench/physics/AllocationCounter.h"

int main(int argc, char** argv) {
  quarnel::bench::CountLibraryAllocations();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
