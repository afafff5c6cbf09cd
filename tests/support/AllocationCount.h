#pragma once

#include <cstddef>
#include <cstdint>

namespace quarnel::testing {

// Every operator new of the program so far: linking this library replaces the global operator new.
std::uint64_t AllocationCount();

// malloc that counts, for libraries whose own allocators can be routed through it.
void* CountedMalloc(std::size_t size);

}  // namespace quarnel::testing
