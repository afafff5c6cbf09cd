#pragma once

#include <cstddef>

// Memory for tweens and their sequences' item lists. Tweens are made for every hit, pickup and popup, so a
// freed block goes on a free list of its size class and the next tween of that size takes it: steady play
// makes no new ones. The lists are never given back (they hold at most the busiest moment's tweens).
// Main thread only, like the tween manager.
namespace quarnel::tweening {

void* AllocateBlock(std::size_t bytes);
void FreeBlock(void* block, std::size_t bytes) noexcept;

// A standard allocator over those free lists, for containers a tween owns.
template <class T>
struct PoolAllocator {
  using value_type = T;

  PoolAllocator() = default;
  template <class U>
  PoolAllocator(const PoolAllocator<U>&) noexcept {}

  T* allocate(std::size_t n) { return static_cast<T*>(AllocateBlock(n * sizeof(T))); }
  void deallocate(T* p, std::size_t n) noexcept { FreeBlock(p, n * sizeof(T)); }

  template <class U>
  bool operator==(const PoolAllocator<U>&) const noexcept {
    return true;
  }
};

}  // namespace quarnel::tweening
