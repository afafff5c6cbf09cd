#include "bench/physics/AllocationCounter.h"

#include <DetourAlloc.h>
#include <LinearMath/btAlignedAllocator.h>
#include <RecastAlloc.h>
#include <cstdlib>
#include <new>

namespace {

std::uint64_t allocations = 0;

void* Counted(std::size_t size) {
  ++allocations;
  return std::malloc(size ? size : 1);
}
void* CountedHinted(std::size_t size, dtAllocHint) {
  return Counted(size);
}
void* CountedRecast(std::size_t size, rcAllocHint) {
  return Counted(size);
}

}  // namespace

void* operator new(std::size_t size) {
  if (void* p = Counted(size)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
  return operator new(size);
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete[](void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
  std::free(p);
}

namespace quarnel::bench {

std::uint64_t AllocationCount() {
  return allocations;
}

void CountLibraryAllocations() {
  btAlignedAllocSetCustom(Counted, std::free);
  dtAllocSetCustom(CountedHinted, std::free);
  rcAllocSetCustom(CountedRecast, std::free);
}

}  // namespace quarnel::bench
