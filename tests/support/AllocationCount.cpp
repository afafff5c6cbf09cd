// Replaces the global operator new and delete of the programs that link this library.
#include "tests/support/AllocationCount.h"

#include <cstdlib>
#include <new>

namespace {
// Initialised with a constant, so it is ready before any static constructor runs and allocations
// made before main count too.
std::uint64_t allocations = 0;

// CountedMalloc does the counting, so it is not repeated here; this only turns its null into the
// exception that plain operator new owes its caller.
void* Counted(std::size_t size) {
  if (void* p = quarnel::testing::CountedMalloc(size)) return p;
  throw std::bad_alloc();
}

// The size is rounded up to a multiple of the alignment, as aligned_alloc traditionally requires:
// 40 bytes at alignment 32 become (40 + 31) / 32 * 32 = 64.
void* CountedAligned(std::size_t size, std::align_val_t align) {
  ++allocations;
  const auto a = static_cast<std::size_t>(align);
  if (void* p = std::aligned_alloc(a, (size + a - 1) / a * a)) return p;
  throw std::bad_alloc();
}
}  // namespace

// Deletes do not lower the total, so the cost of a piece of code is the difference between two
// readings.
std::uint64_t quarnel::testing::AllocationCount() {
  return allocations;
}

// malloc(0) may return null, which Counted would take for exhausted memory, so an empty request
// asks for one byte. The count rises before the attempt, so failed requests are included.
void* quarnel::testing::CountedMalloc(std::size_t size) {
  ++allocations;
  return std::malloc(size ? size : 1);
}

void* operator new(std::size_t size) {
  return Counted(size);
}
void* operator new[](std::size_t size) {
  return Counted(size);
}
void* operator new(std::size_t size, std::align_val_t align) {
  return CountedAligned(size, align);
}
void* operator new[](std::size_t size, std::align_val_t align) {
  return CountedAligned(size, align);
}
// The nothrow forms too (std::stable_sort's buffer uses them), so that every block our delete frees came from
// our new.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  return quarnel::testing::CountedMalloc(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  return quarnel::testing::CountedMalloc(size);
}
void* operator new(std::size_t size, std::align_val_t align, const std::nothrow_t&) noexcept {
  // An exception leaving a noexcept function would terminate the program, so the failure is turned
  // into null here.
  try {
    return CountedAligned(size, align);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}
void* operator new[](std::size_t size, std::align_val_t align, const std::nothrow_t&) noexcept {
  try {
    return CountedAligned(size, align);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}
// One std::free serves all the delete forms, since both malloc and aligned_alloc blocks are
// released by it. The size and alignment arguments of the other forms are therefore ignored.
void operator delete(void* p, const std::nothrow_t&) noexcept {
  std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
  std::free(p);
}
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept {
  std::free(p);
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
