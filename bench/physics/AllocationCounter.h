#pragma once

#include <cstdint>

namespace quarnel::bench {

// Every allocation of the benchmark program so far: operator new, and Bullet's, Recast's and Detour's own
// allocators (routed through the counter once CountLibraryAllocations has run, before any library object).
std::uint64_t AllocationCount();
void CountLibraryAllocations();

}  // namespace quarnel::bench
