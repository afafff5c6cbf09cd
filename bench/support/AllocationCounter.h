#pragma once

#include <cstddef>
#include <cstdint>

namespace quarnel::bench {

// Every operator new of the benchmark program so far, to show that warm pools allocate nothing.
std::uint64_t AllocationCount();

// malloc that counts, for libraries whose own allocators can be routed through it.
void* CountedMalloc(std::size_t size);

}  // namespace quarnel::bench
