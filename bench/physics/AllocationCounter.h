#pragma once

#include "bench/support/AllocationCounter.h"

namespace quarnel::bench {

// Routes Bullet's, Recast's and Detour's own allocators through the counter; call it before any library object.
void CountLibraryAllocations();

}  // namespace quarnel::bench
