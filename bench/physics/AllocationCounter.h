#pragma once

#include <benchmark/benchmark.h>

#include "bench/support/AllocationCounter.h"

namespace quarnel::bench {

// Routes Bullet's, Recast's and Detour's own allocators through the counter; call it before any library
// object.
void CountLibraryAllocations();

// Allocations per iteration since `before`, as the counter "allocs_per_op".
void ReportAllocations(benchmark::State& state, std::uint64_t before);

}  // namespace quarnel::bench
