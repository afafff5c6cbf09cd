/*
 * Sends the allocations of Bullet, Detour and Recast through one shared counter and reports its
 * growth per iteration. The two wrappers exist because Detour and Recast pass a hint, which is
 * dropped; memory is released with std::free.
 */
#include "bench/physics/AllocationCounter.h"

#include <DetourAlloc.h>
#include <LinearMath/btAlignedAllocator.h>
#include <RecastAlloc.h>
#include <cstdlib>

namespace {
void* CountedHinted(std::size_t size, dtAllocHint) {
  return quarnel::bench::CountedMalloc(size);
}
void* CountedRecast(std::size_t size, rcAllocHint) {
  return quarnel::bench::CountedMalloc(size);
}
}  // namespace

void quarnel::bench::CountLibraryAllocations() {
  btAlignedAllocSetCustom(quarnel::bench::CountedMalloc, std::free);
  dtAllocSetCustom(CountedHinted, std::free);
  rcAllocSetCustom(CountedRecast, std::free);
}

void quarnel::bench::ReportAllocations(benchmark::State& state, std::uint64_t before) {
  state.counters["allocs_per_op"] =
      static_cast<double>(AllocationCount() - before) / static_cast<double>(state.iterations());
}
