#include "runtime/services/SharedListPool.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "tests/support/AllocationCount.h"

// Lists made ready ahead serve as many holders at once, each filled to the room asked for, without an
// allocation.
TEST(SharedListPoolTest, ReservedListsServeThatManyHoldersWithoutAllocating) {
  SharedListPool<int> pool;
  pool.Reserve(3, 8);
  std::vector<std::shared_ptr<std::vector<int>>> held;
  held.reserve(3);
  const std::uint64_t before = quarnel::testing::AllocationCount();
  for (int i = 0; i < 3; ++i) {
    held.push_back(pool.Take(8));
    for (int j = 0; j < 8; ++j) held.back()->push_back(j);
  }
  EXPECT_EQ(quarnel::testing::AllocationCount() - before, 0u);
  EXPECT_NE(held[0], held[1]);
  EXPECT_NE(held[1], held[2]);
  EXPECT_NE(held[0], held[2]);
}

// A list someone still holds keeps its items, and is not handed out again.
TEST(SharedListPoolTest, ReservingKeepsAHeldListsItems) {
  SharedListPool<int> pool;
  auto held = pool.Take(1);
  held->push_back(7);
  pool.Reserve(2, 16);
  EXPECT_EQ(*held, std::vector<int>{7});
  auto other = pool.Take(16);
  EXPECT_NE(other, held);
  EXPECT_TRUE(other->empty());
  EXPECT_GE(other->capacity(), 16u);
}
