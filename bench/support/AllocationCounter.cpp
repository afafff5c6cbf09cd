// The benchmark programs count every operator new through the test programs' counter.

#include "bench/support/AllocationCounter.h"

#include "tests/support/AllocationCount.h"

void* quarnel::bench::CountedMalloc(std::size_t size) {
  return quarnel::testing::CountedMalloc(size);
}

std::uint64_t quarnel::bench::AllocationCount() {
  return quarnel::testing::AllocationCount();
}
