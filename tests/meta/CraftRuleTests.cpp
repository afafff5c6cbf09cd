/*
 * Pins the arithmetic of crafting: the experience a level needs, what a fed weapon gives, the
 * price, the random level and the weighted type pick. The functions are static and take plain
 * numbers, so no scene is needed. The random ones are tested after seeding the global generator,
 * which makes the draws repeatable.
 */
#include <gtest/gtest.h>

#include <array>
#include <map>

#include "meta/craft/SCRCraft.h"
#include "platform/core/Error.h"
#include "platform/core/Random.h"

// Need grows by 40% of its base per level and gift by 35%: a rare weapon at level 2 needs 100 + 2
// * 40 = 180 and gives 40 + 2 * 14 = 68.
TEST(CraftRules, NeedAndGiftOfLevelsZeroToFiveByRarity) {
  struct Row {
    int rarity;
    std::array<int, 6> need;
    std::array<int, 6> gift;
  };
  const Row rows[] = {
      {0, {50, 70, 90, 110, 130, 150}, {20, 27, 34, 41, 48, 55}},
      {1, {100, 140, 180, 220, 260, 300}, {40, 54, 68, 82, 96, 110}},
      {2, {200, 280, 360, 440, 520, 600}, {80, 108, 136, 164, 192, 220}},
  };
  for (const Row& row : rows) {
    for (int level = 0; level < 6; ++level) {
      EXPECT_EQ(SCRCraft::GetNeedExp(level, row.rarity), row.need[level]) << row.rarity << " " << level;
      EXPECT_EQ(SCRCraft::GetAddExp(level, row.rarity), row.gift[level]) << row.rarity << " " << level;
    }
  }
}

// For the first case 20 * 0.35 * 13 is 91 and the sum 111. The conversion to int cuts the
// fraction, so a result a hair too low loses a whole point.
TEST(CraftRules, GiftIsEvaluatedLeftToRightInSinglePrecision) {
  // A * (0.35 * L) would give 110 at level 13; (A * 0.35) * L then the sum gives 111.
  EXPECT_EQ(SCRCraft::GetAddExp(13, 0), 111);
  // Left to right matches double arithmetic over a wide range of levels.
  for (int level = 0; level <= 2000; ++level)
    for (int rarity = 0; rarity < 3; ++rarity)
      ASSERT_EQ(SCRCraft::GetAddExp(level, rarity),
                static_cast<int>(SCRCraft::ADDEXP[rarity] + SCRCraft::ADDEXP[rarity] * 0.35 * level))
          << rarity << " " << level;
}

TEST(CraftRules, PriceIsThreeCoinsPerNeededPointAndCommonLevelZeroCosts150) {
  EXPECT_EQ(SCRCraft::GetPrice(SCRCraft::GetNeedExp(0, 0)), 150);
  // Three common level-0 weapons are enough for a common level-0 target, two are not.
  EXPECT_GE(3 * SCRCraft::GetAddExp(0, 0), SCRCraft::GetNeedExp(0, 0));
  EXPECT_LT(2 * SCRCraft::GetAddExp(0, 0), SCRCraft::GetNeedExp(0, 0));
}

TEST(CraftRules, RandomLevelIsTheBaseOrOneMore) {
  quarnel::Random::global().Seed(7);
  struct Row {
    int playerLevel, rarity, low;
  };
  for (const Row& row : {Row{3, 1, 1}, Row{3, 2, 0}, Row{3, 0, 3}, Row{0, 2, 0}}) {
    std::map<int, int> seen;
    for (int i = 0; i < 200; ++i) ++seen[SCRCraft::GetRandomLvl(row.playerLevel, row.rarity)];
    // The size has to be checked before the lookups below, because operator[] on a map adds
    // missing keys.
    EXPECT_EQ(seen.size(), 2u);
    EXPECT_GT(seen[row.low], 0);
    EXPECT_GT(seen[row.low + 1], 0);
  }
  EXPECT_THROW(SCRCraft::GetRandomLvl(1, 3), quarnel::Error);
  EXPECT_THROW(SCRCraft::GetNeedExp(0, -1), quarnel::Error);
}

TEST(CraftRules, TypePickGivesTheFavouredTypeItsWeightPlusOne) {
  // Three types, type 1 favoured with weight 5: r 0 -> type 0, r 1..6 -> type 1, r 7 -> type 2.
  const int expected[] = {0, 1, 1, 1, 1, 1, 1, 2};
  for (int r = 0; r < 8; ++r) EXPECT_EQ(SCRCraft::TypeAt(1, 3, 5, r), expected[r]) << r;
  quarnel::Random::global().Seed(11);
  std::map<int, int> counts;
  for (int i = 0; i < 7000; ++i) ++counts[SCRCraft::GetType(0, 2, 5)];
  // Two types plus the weight 5 make 7 equal rolls, and 6 of them go to type 0.
  EXPECT_NEAR(counts[0] / 7000.0, 6.0 / 7.0, 0.03);
  EXPECT_EQ(counts.size(), 2u);
  EXPECT_THROW(SCRCraft::GetType(0, 0, 5), quarnel::Error);
}
