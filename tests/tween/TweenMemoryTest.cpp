#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/tween/TweenMemory.h"
#include "tests/support/AllocationCount.h"
#include "tests/tween/TweenFixture.h"

namespace {

using quarnel::tweening::AllocateBlock;
using quarnel::tweening::FreeBlock;

struct Block {
  unsigned char* bytes;
  std::size_t size;
  unsigned char mark;
};

// Written from the highest address down, so that a block smaller than asked spills onto a neighbour
// that is already marked.
void Mark(std::vector<Block> blocks) {
  std::sort(blocks.begin(), blocks.end(), [](const Block& a, const Block& b) { return a.bytes > b.bytes; });
  for (const Block& b : blocks) std::memset(b.bytes, b.mark, b.size);
}

bool Intact(const Block& b) {
  for (std::size_t i = 0; i < b.size; ++i)
    if (b.bytes[i] != b.mark) return false;
  return true;
}

}  // namespace

// Freed blocks are handed out again: whatever the sizes and the order of frees, a block in use is never
// given to anyone else, and each holds its whole size (the sizes straddle the classes and the largest goes
// straight to the heap).
TEST(TweenMemory, BlocksInUseNeverShareBytes) {
  const std::size_t sizes[] = {1, 15, 16, 17, 100, 128, 4095, 32768, 40000};
  std::vector<Block> live;
  unsigned char mark = 1;
  for (int round = 0; round < 3; ++round) {
    for (std::size_t size : sizes)
      for (int copy = 0; copy < 3; ++copy)
        live.push_back({static_cast<unsigned char*>(AllocateBlock(size)), size, mark++});
    Mark(live);
    // Every other block back, so that the next round takes from the free lists and the heap alike.
    std::vector<Block> kept;
    for (std::size_t i = 0; i < live.size(); ++i) {
      if (i % 2 == 0)
        FreeBlock(live[i].bytes, live[i].size);
      else
        kept.push_back(live[i]);
    }
    live = kept;
    for (const Block& b : live) EXPECT_TRUE(Intact(b)) << "size " << b.size << " round " << round;
  }
  for (const Block& b : live) FreeBlock(b.bytes, b.size);
}

// Tweens made in pooled memory behave as before when the memory of dropped ones is reused.
class PooledTweenTest : public quarnel::testing::TweenTest {};

TEST_F(PooledTweenTest, ASequenceBuiltFromReusedMemoryPlaysItsOwnItems) {
  float first = 0, second = 0;
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    first = second = 0;
    auto sequence = quarnel::tweens::NewSequence();
    for (int i = 0; i < 5; ++i) sequence->Append(Linear(first, static_cast<float>(i + 1), 0.1f));
    sequence->Join(Linear(second, 7, 0.1f));
    Run(0.6f);
    EXPECT_FLOAT_EQ(first, 5);
    EXPECT_FLOAT_EQ(second, 7);
    EXPECT_FALSE(sequence->IsActive());
  }
}

// A burst as large as the busiest so far is made again from the free lists alone: sequences, their item
// lists and nested tweens of several sizes, and the manager's own list.
TEST_F(PooledTweenTest, AWarmPoolServesTheSameBurstAgainWithoutTheHeap) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the sanitizer build takes every block from the heap";
#endif
  constexpr int kBurst = 40;
  std::vector<float> values(kBurst);
  const auto burst = [&] {
    for (float& v : values) {
      auto sequence = quarnel::tweens::NewSequence();
      sequence->Insert(0, Linear(v, 1, 0.05f)).AppendInterval(0.01f);
      sequence->Insert(0.05f, quarnel::tweens::To<quarnel::Vector3>([] { return quarnel::Vector3{}; },
                                                                    [&v](quarnel::Vector3 p) { v = p.x; },
                                                                    {2, 0, 0}, 0.05f));
      sequence->OnComplete([&v] { v = 3; });
    }
    Run(0.2f);
  };
  burst();
  for (float v : values) ASSERT_FLOAT_EQ(v, 3);
  const std::uint64_t before = quarnel::testing::AllocationCount();
  burst();
  EXPECT_EQ(quarnel::testing::AllocationCount() - before, 0u);
  for (float v : values) EXPECT_FLOAT_EQ(v, 3);
}
