// Replaces the global operator new and delete of the benchmark programs that link this library.

#include "bench/support/AllocationCounter.h"

#include <cstdlib>
#include <new>

namespace {
std::uint64_t allocations = 0;
}

void* quarnel::bench::CountedMalloc(std::size_t size) {
  ++allocations;
  return std::malloc(size ? size : 1);
}

std::uint64_t quarnel::bench::AllocationCount() {
  return allocations;
}

void* operator new(std::size_t size) {
  if (void* p = quarnel::bench::CountedMalloc(size)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
  return operator new(size);
}
void* operator new(std::size_t size, std::align_val_t align) {
  ++allocations;
  const std::size_t a = static_cast<std::size_t>(align);
  if (void* p = std::aligned_alloc(a, (size + a - 1) / a * a)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size, std::align_val_t align) {
  return operator new(size, align);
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
