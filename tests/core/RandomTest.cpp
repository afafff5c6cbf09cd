/*
 * Checks the bounds, seeding and spread of the random generator, using fixed seeds so that runs
 * repeat.
 */
#include <gtest/gtest.h>

#include <set>

#include "platform/core/Random.h"

namespace quarnel {
namespace {

TEST(Random, IntegerRangesAreHalfOpenAndEmptyRangesGiveTheLowerBound) {
  Random r(7);
  std::set<int> seen;
  for (int i = 0; i < 2000; ++i) {
    const int v = r.Range(-3, 3);
    ASSERT_GE(v, -3);
    ASSERT_LT(v, 3);
    seen.insert(v);
  }
  // The values -3 to 2 make six; 3 itself is excluded.
  EXPECT_EQ(seen.size(), 6u);
  EXPECT_EQ(r.Range(5, 5), 5);
  EXPECT_EQ(r.Range(5, 2), 5);
}

TEST(Random, FloatRangesIncludeBothEnds) {
  Random r(3);
  for (int i = 0; i < 2000; ++i) {
    const float v = r.Range(0.48f, 0.72f);
    ASSERT_GE(v, 0.48f);
    ASSERT_LE(v, 0.72f);
  }
  EXPECT_EQ(r.Range(2.0f, 2.0f), 2.0f);
}

TEST(Random, SeedingRepeatsTheSequence) {
  Random a(1), b(2);
  // Reseeding must wipe out the start from seed 2.
  b.Seed(1);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(a.Range(0, 1000), b.Range(0, 1000));
}

TEST(Random, InsideUnitCircleCoversTheDiscAndStaysInIt) {
  Random r(11);
  int quadrants[4] = {};
  for (int i = 0; i < 4000; ++i) {
    const Vector2 p = r.InsideUnitCircle();
    ASSERT_LE(p.sqrMagnitude(), 1.0f);
    // x picks bit 0 and y bit 1, giving four counters. An even spread puts about 1000 points in
    // each, so 800 leaves room for chance.
    ++quadrants[(p.x >= 0 ? 1 : 0) + (p.y >= 0 ? 2 : 0)];
  }
  for (int q : quadrants) EXPECT_GT(q, 800);
}

}  // namespace
}  // namespace quarnel
