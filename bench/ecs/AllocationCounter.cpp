// Counts every operator new of the benchmark programs, to show that warm pools allocate nothing.

#include <cstdint>
#include <cstdlib>
#include <new>

#include "bench/ecs/Workloads.h"

namespace {
// Running total since the program started. It is never reset, so callers take the difference
// between two reads.
std::uint64_t allocations = 0;
}

// The count goes up before malloc, so a failed request counts too. Size 0 becomes 1 because
// malloc(0) may return null, which would be taken for failure here.
void* operator new(std::size_t size) {
  ++allocations;
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
  // Forwards to the single-object form, so an array allocation is counted once.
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

std::uint64_t quarnel::ecs::bench::AllocationCount() {
  return allocations;
}

void* operator new(std::size_t size, std::align_val_t align) {
  ++allocations;
  const std::size_t a = static_cast<std::size_t>(align);
  // aligned_alloc wants a size that is a multiple of the alignment: 40 bytes at alignment 32
  // become 64.
  if (void* p = std::aligned_alloc(a, (size + a - 1) / a * a)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size, std::align_val_t align) {
  return operator new(size, align);
}
void operator delete(void* p, std::align_val_t) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
  std::free(p);
}
