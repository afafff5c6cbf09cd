#include "platform/tween/TweenMemory.h"

#include <bit>
#include <new>

namespace quarnel::tweening {
namespace {

constexpr std::size_t kSmallest = 16;
constexpr int kClasses = 12;  // 16 bytes to 32 KiB; larger blocks go straight to the heap

struct FreeBlockNode {
  FreeBlockNode* next;
};

// Never destroyed: tweens held by statics are freed at exit, after any static pool would be gone.
FreeBlockNode** FreeLists() {
  static auto* lists = new FreeBlockNode* [kClasses] {};
  return lists;
}

// The class of a block of `bytes`, or -1 when it is too large to keep.
int ClassOf(std::size_t bytes) {
  const std::size_t rounded = std::bit_ceil(bytes < kSmallest ? kSmallest : bytes);
  const int index = std::countr_zero(rounded) - std::countr_zero(kSmallest);
  return index < kClasses ? index : -1;
}

}  // namespace

void* AllocateBlock(std::size_t bytes) {
#if defined(__SANITIZE_ADDRESS__)
  return ::operator new(bytes);  // every block from the heap, so that the sanitizer sees a use after free
#endif
  const int index = ClassOf(bytes);
  if (index < 0) return ::operator new(bytes);
  FreeBlockNode*& head = FreeLists()[index];
  if (FreeBlockNode* block = head) {
    head = block->next;
    return block;
  }
  return ::operator new(kSmallest << index);
}

void FreeBlock(void* block, std::size_t bytes) noexcept {
  if (!block) return;
#if defined(__SANITIZE_ADDRESS__)
  return ::operator delete(block);
#endif
  const int index = ClassOf(bytes);
  if (index < 0) return ::operator delete(block);
  FreeBlockNode*& head = FreeLists()[index];
  head = new (block) FreeBlockNode{head};
}

}  // namespace quarnel::tweening
