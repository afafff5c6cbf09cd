/*
 * Tests chest opening from the single draw up to the configuration file. IndexAt maps a number to
 * a rarity, GetIndex draws one by weight, and AddPseudoValue shifts the weights after a draw so
 * that rarities not drawn become likelier. Roll combines these with coins, weapon count and the
 * luck stored per chest kind. The remaining tests cover what SCRChests refuses when parsing and
 * when compared with the weapon catalogue. Draws come from the global random generator, which the
 * statistical tests seed to stay repeatable.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "meta/chests/ChestRoll.h"
#include "meta/chests/SCRChests.h"
#include "platform/core/Error.h"
#include "platform/core/Random.h"
#include "tests/meta/RuleCatalogue.h"

namespace {
// Wraps chest entries in a complete config document. The caller supplies the commas between
// entries.
std::string ChestsText(const std::string& chests) {
  return R"({"kind":"config","type":"SCRChests","fields":{"chests":[)" + chests + "]}}";
}
const char* kPlain = R"({"minMoney":10,"maxMoney":20,"minCount":1,"maxCount":3,"weights":[6,3,1]})";

// Builds the config directly, without going through Parse, so the values are used exactly as a
// test gives them.
SCRChests Chests(std::vector<SCRChests::Chest> list) {
  SCRChests chests;
  chests.chests = std::move(list);
  return chests;
}
SCRChests::Chest Chest(int minMoney, int maxMoney, int minCount, int maxCount, std::vector<float> weights) {
  SCRChests::Chest chest;
  chest.minMoney = minMoney;
  chest.maxMoney = maxMoney;
  chest.minCount = minCount;
  chest.maxCount = maxCount;
  chest.weights = std::move(weights);
  return chest;
}
}  // namespace

TEST(ChestRarityDraw, RunningSumOverHalfOpenRangeNeverPicksAZeroWeight) {
  struct Row {
    std::vector<float> weights;
    float x;
    int expected;
  };
  // Weights 6, 3, 1 have running sums 6, 9, 10, and the first sum greater than x wins: 5.99 gives
  // 0, 6.0 gives 1 and 9.5 gives 2. The comparison must be strict, or x = 0 would pick a leading
  // zero weight. With no positive weight at all the answer is -1.
  const Row rows[] = {
      {{6, 3, 1}, 0.0f, 0},  {{6, 3, 1}, 5.99f, 0}, {{6, 3, 1}, 6.0f, 1},
      {{6, 3, 1}, 9.5f, 2},  {{0, 3, 1}, 0.0f, 1},  // a zero weight at the start is never picked, not even at
                                                    // x = 0
      {{6, 0, 1}, 6.0f, 2},                         // nor in the middle
      {{6, 3, 1}, 10.0f, 2},                        // x on the total falls back to the last non-zero rarity
      {{6, 3, 0}, 10.0f, 1},                        // ... which skips a trailing zero
      {{6, 3, 0}, 12.0f, 1},                        // and rounding past the total does not fall off the end
      {{0, 0, 0}, 0.0f, -1},
  };
  for (const Row& row : rows) EXPECT_EQ(ChestRoll::IndexAt(row.weights, row.x), row.expected) << row.x;
}

TEST(ChestRarityDraw, DrawnRaritiesFollowTheWeights) {
  quarnel::Random::global().Seed(3);
  std::map<int, int> counts;
  for (int i = 0; i < 10000; ++i) ++counts[ChestRoll::GetIndex({6, 0, 4})];
  // count() is used because indexing the map would insert the rarity being checked for.
  EXPECT_EQ(counts.count(1), 0u);
  // Weight 6 out of 10 means a share of 0.6. Over 10000 draws the standard deviation is about
  // 0.005, so the 0.03 margin is wide.
  EXPECT_NEAR(counts[0] / 10000.0, 0.6, 0.03);
}

TEST(ChestLuck, DrawnRarityResetsToBaseAndTheOthersGrow) {
  const std::vector<float> base{6, 3, 1};
  std::vector<float> weights = base;
  // Each other weight grows by its base times the drawn weight over 100. Drawing rarity 0 at
  // weight 6 adds 3 * 0.06 = 0.18 to the second and 0.06 to the third.
  ChestRoll::AddPseudoValue(weights, base, 0);
  EXPECT_FLOAT_EQ(weights[0], 6.0f);
  EXPECT_FLOAT_EQ(weights[1], 3.18f);
  EXPECT_FLOAT_EQ(weights[2], 1.06f);
  // The drawn weight counts at its current value, 1.06, before it goes back to 1. The second
  // weight therefore gains 3 * 0.0106 = 0.0318, taken from its base and not from 3.18.
  ChestRoll::AddPseudoValue(weights, base, 2);
  EXPECT_NEAR(weights[0], 6.0636f, 1e-4);
  EXPECT_NEAR(weights[1], 3.2118f, 1e-4);
  EXPECT_FLOAT_EQ(weights[2], 1.0f);
}

TEST(ChestLuck, WeightsStartFromBaseAndResetWhenTheRarityCountChanges) {
  ChestRoll::ChestRand entry;
  ChestRoll::EnsureWeights(entry, {6, 3, 1});
  ASSERT_TRUE(entry.weightChances);
  EXPECT_EQ(*entry.weightChances, (std::vector<float>{6, 3, 1}));
  (*entry.weightChances)[1] = 5;
  ChestRoll::EnsureWeights(entry, {6, 3, 1});
  EXPECT_EQ((*entry.weightChances)[1], 5) << "same count: the luck is kept";
  ChestRoll::EnsureWeights(entry, {6, 3});
  EXPECT_EQ(*entry.weightChances, (std::vector<float>{6, 3}));
}

TEST(ChestRoll, CountsAndCoinsExcludeTheUpperBound) {
  auto weapons = RuleCatalogue();
  quarnel::Random::global().Seed(5);
  const SCRChests chests = Chests({Chest(10, 13, 1, 3, {6, 3, 1}), Chest(7, 7, 2, 2, {1, 0, 0})});
  std::map<int, int> coins, counts;
  std::vector<ChestRoll::ChestRand> luck;
  for (int i = 0; i < 300; ++i) {
    const auto contents = ChestRoll::Roll(chests, 0, luck, 0, 1, *weapons);
    ++coins[contents.coins];
    ++counts[static_cast<int>(contents.weapons.size())];
  }
  // The expected map borrows its counts from the rolls, so what is compared is the set of keys: a
  // roll of 13 coins would add a fourth key and fail.
  EXPECT_EQ(coins, (std::map<int, int>{{10, coins[10]}, {11, coins[11]}, {12, coins[12]}}));
  EXPECT_EQ(counts.size(), 2u);
  EXPECT_GT(counts[1], 0);
  EXPECT_GT(counts[2], 0);
  // Equal bounds are not an empty range but a fixed amount: 7 to 7 gives 7 coins, and 2 to 2 gives
  // two weapons.
  const auto fixed = ChestRoll::Roll(chests, 1, luck, 0, 1, *weapons);
  EXPECT_EQ(fixed.coins, 7);
  EXPECT_EQ(fixed.weapons.size(), 2u);
  EXPECT_THROW(ChestRoll::Roll(chests, 2, luck, 0, 1, *weapons), quarnel::Error);
}

TEST(ChestRoll, OpeningChestOneFirstLeavesAnEmptyEntryZeroAndSortsTheWeapons) {
  auto weapons = RuleCatalogue();
  quarnel::Random::global().Seed(9);
  const SCRChests chests = Chests({Chest(0, 0, 1, 1, {1, 1, 1}), Chest(0, 0, 8, 8, {1, 1, 1})});
  // The list starts empty and must grow to reach index 1. The entry created for chest 0 on the way
  // keeps a null pointer, meaning no luck has been stored for it yet.
  std::vector<ChestRoll::ChestRand> luck;
  const auto contents = ChestRoll::Roll(chests, 1, luck, 1, 4, *weapons);
  ASSERT_EQ(luck.size(), 2u);
  EXPECT_FALSE(luck[0].weightChances);
  ASSERT_TRUE(luck[1].weightChances);
  // With equal base weights the last drawn rarity is back at 1 while the others have grown above
  // it, so the three cannot all be 1 again.
  EXPECT_NE(*luck[1].weightChances, (std::vector<float>{1, 1, 1})) << "the luck moved with each weapon";
  ASSERT_EQ(contents.weapons.size(), 8u);
  for (std::size_t i = 1; i < contents.weapons.size(); ++i) {
    // The rule catalogue derives rarity from id % 100. Weapons come rarest first, and equal
    // rarities are ordered by level from high to low.
    const int before = contents.weapons[i - 1].id % 100, after = contents.weapons[i].id % 100;
    EXPECT_GE(before, after);
    if (before == after) {
      EXPECT_GE(contents.weapons[i - 1].level, contents.weapons[i].level);
    }
  }
}

TEST(ChestRoll, DamagedStoredLuckStartsAfreshInsteadOfDrawingNothing) {
  auto weapons = RuleCatalogue();
  const SCRChests chests = Chests({Chest(0, 0, 1, 1, {6, 3, 1}), Chest(0, 0, 1, 1, {1, 0, 0})});
  std::vector<ChestRoll::ChestRand> luck(1);
  // The stored list has the right number of entries, so comparing counts alone would keep it. It
  // holds no positive weight, though, and a draw from it would find no rarity.
  luck[0].weightChances = std::make_shared<std::vector<float>>(std::vector<float>{0, -2, 0});
  const auto contents = ChestRoll::Roll(chests, 0, luck, 0, 1, *weapons);
  EXPECT_EQ(contents.weapons.size(), 1u);
  EXPECT_EQ((*luck[0].weightChances).size(), 3u);
  EXPECT_GT((*luck[0].weightChances)[0], 0);
}

TEST(ChestConfig, AcceptsTheShippedShapeAndRefusesBrokenFilesNamingThem) {
  auto chests = SCRChests::Parse(ChestsText(std::string(kPlain) + "," + kPlain), "CNFChests");
  ASSERT_EQ(chests->chests.size(), 2u);
  EXPECT_EQ(chests->chests[1].weights, (std::vector<float>{6, 3, 1}));
  // Each text but the first pairs a valid chest with a faulty second one, so a refusal comes from
  // the second entry and not from a missing kind.
  const std::string broken[] = {
      ChestsText(kPlain),  // kind 1 is missing
      ChestsText(std::string(kPlain) + R"(,{"minMoney":5,"maxMoney":4,"weights":[1]})"),
      ChestsText(std::string(kPlain) + R"(,{"minCount":-1,"weights":[1]})"),
      ChestsText(std::string(kPlain) + R"(,{"weights":[0,0,0]})"),
      ChestsText(std::string(kPlain) + R"(,{"weights":[1,-1]})"),
      ChestsText(std::string(kPlain) + R"(,{"weights":[1],"price":{"value":"1a"}})"),
      ChestsText(std::string(kPlain) + R"(,{"minMoney":1})"),
  };
  for (const std::string& text : broken) {
    try {
      SCRChests::Parse(text, "CNFChests");
      ADD_FAILURE() << "accepted " << text;
    } catch (const quarnel::Error& error) {
      EXPECT_NE(std::string(error.what()).find("CNFChests"), std::string::npos) << error.what();
    }
  }
}

TEST(ChestConfig, EveryPackMustHoldEachRarityAChestCanDraw) {
  auto weapons = RuleCatalogue();
  SCRChests chests = Chests({Chest(0, 0, 1, 1, {6, 3, 1}), Chest(0, 0, 1, 1, {1, 0, 0})});
  EXPECT_NO_THROW(chests.CheckWeapons(*weapons, "CNFChests"));
  // The fourth weight makes rarity 3 drawable, but the rule catalogue stops at rarity 2. The check
  // is about weights that can be drawn, not about the length of the list, so setting that weight
  // to 0 makes the same list acceptable.
  chests.chests[1].weights = {1, 0, 0, 2};
  EXPECT_THROW(chests.CheckWeapons(*weapons, "CNFChests"), quarnel::Error);
  chests.chests[1].weights = {1, 0, 0, 0};
  EXPECT_NO_THROW(chests.CheckWeapons(*weapons, "CNFChests")) << "a zero weight needs no weapon";
}
