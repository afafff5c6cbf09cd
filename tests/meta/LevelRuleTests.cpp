/*
 * Checks the level-up arithmetic apart from the menu: how experience turns into levels, how three
 * bonuses are offered as a bit mask, how a picked bonus lands in the player's stats, and which
 * bonus tables are accepted. The parts meet in the table index: entry n of the table is bit n of
 * an offer, so the limit of 32 entries is also the number of bits an offer is read with. Draws use
 * a shared random source, which is seeded first so that a run can be repeated.
 */
#include <gtest/gtest.h>

#include <bitset>
#include <limits>
#include <set>
#include <string>

#include "data/ContextsRoot.h"
#include "data/generated/components/GlobalComponents.h"
#include "meta/level/Experience.h"
#include "meta/level/LevelUpRules.h"
#include "meta/level/SCRLevelUpStats.h"
#include "platform/core/Error.h"
#include "platform/core/Random.h"

TEST(ExperienceCurve, LevelsRiseOnlyWhileExpIsStrictlyAboveTheNeed) {
  EXPECT_EQ(Experience::GetNeedLevelExp(1), 1200);
  EXPECT_EQ(Experience::GetNeedLevelExp(2), 1330);
  EXPECT_EQ(Experience::GetNeedLevelExp(10), 2370);
  // Beyond the last level the curve is flat instead of overflowing.
  constexpr int last = ProgressLimits::kMaxLevel;
  EXPECT_EQ(Experience::GetNeedLevelExp(std::numeric_limits<int>::max()), Experience::GetNeedLevelExp(last));
  struct Row {
    int level, exp, level2, exp2;
    bool raised;
  };
  // Experience left over carries on to the next level. From 2531, taking 1200 leaves 1331, which
  // is above the 1330 of level 2, so the result is level 3 with 1. From 2530 the rest is exactly
  // 1330 and level 2 stays.
  const Row rows[] = {
      {1, 1200, 1, 1200, false},
      {1, 1201, 2, 1, true},
      {1, 2531, 3, 1, true},
      {1, 2530, 2, 1330, true},
      {1, 0, 1, 0, false},
      {5, 1720, 5, 1720, false},
      // The last level is never left, whatever the experience.
      {last - 1, 130 * (last - 1) + 1075, last, 5, true},
      {last, ProgressLimits::kMaxExp, last, ProgressLimits::kMaxExp, false},
  };
  for (const Row& row : rows) {
    // Copies, because GetLevelFromExp rewrites both arguments in place.
    int level = row.level, exp = row.exp;
    EXPECT_EQ(Experience::GetLevelFromExp(level, exp), row.raised) << row.level << " " << row.exp;
    EXPECT_EQ(level, row.level2) << row.exp;
    EXPECT_EQ(exp, row.exp2) << row.exp;
  }
}

TEST(LevelUpOffer, NoOfferWithoutPointsKeepsACurrentOneAndDrawsThreeDistinctIds) {
  quarnel::Random::global().Seed(4);
  // Points are the level less the upgrade count, here 1 - 1 = 0, so even a mask that is already
  // set gives way to NoOffer.
  EXPECT_EQ(LevelUpRules::NextOffer(1, 1, 0b111, 30), LevelUpRules::NoOffer) << "a new player has no point";
  EXPECT_EQ(LevelUpRules::NextOffer(3, 4, LevelUpRules::NoOffer, 30), LevelUpRules::NoOffer);
  EXPECT_EQ(LevelUpRules::NextOffer(3, 1, 0b10101, 30), 0b10101);
  // With four entries to draw three from, a repeated id would soon turn up, and it would show as
  // fewer than three set bits.
  for (int i = 0; i < 200; ++i) {
    const int offer = LevelUpRules::NextOffer(3, 1, LevelUpRules::NoOffer, 4);
    EXPECT_EQ(std::bitset<32>(static_cast<unsigned>(offer)).count(), 3u);
    EXPECT_LT(static_cast<unsigned>(offer), 1u << 4);
  }
  EXPECT_EQ(std::bitset<32>(static_cast<unsigned>(LevelUpRules::DrawOffer(3))).count(), 3u);
  EXPECT_THROW(LevelUpRules::DrawOffer(2), quarnel::Error);
}

TEST(LevelUpOffer, WindowIdsAreTheSetBitsAscendingAndNoOfferShowsTheFirstThree) {
  EXPECT_EQ(LevelUpRules::OfferIds(0b100101), (std::vector<int>{0, 2, 5}));
  // The shift is unsigned because bit 31 is the sign bit of an int. The mask passed in is
  // therefore negative and must still read as id 31.
  EXPECT_EQ(LevelUpRules::OfferIds(static_cast<int>(1u << 31 | 1u << 7 | 1u << 3)),
            (std::vector<int>{3, 7, 31}));
  EXPECT_EQ(LevelUpRules::OfferIds(LevelUpRules::NoOffer), (std::vector<int>{0, 1, 2}));
}

TEST(LevelUpApply, EachTypeRaisesItsBonusAndAnUnknownTypeChangesNothing) {
  struct Row {
    const char* type;
    double LevelStatsComponent::*field;
  };
  const Row rows[] = {
      {"bonusDmg", &LevelStatsComponent::bonusDmg},      {"critDmg", &LevelStatsComponent::bonusCritDmg},
      {"lootEarn", &LevelStatsComponent::bonusLootEarn}, {"speed", &LevelStatsComponent::bonusSpeed},
      {"health", &LevelStatsComponent::bonusHealth},     {"skill", &LevelStatsComponent::bonusSkill},
  };
  for (const Row& row : rows) {
    LevelStatsComponent stats;
    EXPECT_TRUE(LevelUpRules::Apply(stats, {row.type, "", 0.1}));
    EXPECT_DOUBLE_EQ(stats.*row.field, 0.1) << row.type;
    // The sum over the six bonuses equals the one that was raised only if the others stayed at
    // zero.
    const double sum = stats.bonusDmg + stats.bonusCritDmg + stats.bonusLootEarn + stats.bonusSpeed +
                       stats.bonusHealth + stats.bonusSkill;
    EXPECT_DOUBLE_EQ(sum, 0.1) << row.type << " raised another bonus too";
  }
  LevelStatsComponent stats;
  EXPECT_FALSE(LevelUpRules::Apply(stats, {"armour", "", 0.1}));
  EXPECT_DOUBLE_EQ(stats.bonusDmg + stats.bonusCritDmg + stats.bonusSpeed, 0.0);
}

TEST(LevelUpConfig, HoldsThreeToThirtyTwoKnownEntries) {
  const auto text = [](int count, const std::string& type) {
    std::string rows;
    for (int i = 0; i < count; ++i)
      rows += std::string(i ? "," : "") + R"({"type":")" + type + R"(","description":"d","value":0.05})";
    return R"({"kind":"config","type":"SCRLevelUpStats","fields":{"levelUps":[)" + rows + "]}}";
  };
  EXPECT_EQ(SCRLevelUpStats::Parse(text(3, "speed"), "CNFLevelUp")->levelUps.size(), 3u);
  EXPECT_EQ(SCRLevelUpStats::Parse(text(32, "health"), "CNFLevelUp")->levelUps[31].value, 0.05);
  // In turn: one entry too few, one too many, an unknown type, and entries without description and
  // value. The error has to name the asset, so that a broken table can be found from the message.
  for (const std::string& broken :
       {text(2, "speed"), text(33, "speed"), text(3, "armour"),
        std::string(R"({"kind":"config","type":"SCRLevelUpStats","fields":{"levelUps":[)"
                    R"({"type":"speed"},{"type":"speed"},{"type":"speed"}]}})")}) {
    try {
      SCRLevelUpStats::Parse(broken, "CNFLevelUp");
      ADD_FAILURE() << "accepted " << broken;
    } catch (const quarnel::Error& error) {
      EXPECT_NE(std::string(error.what()).find("CNFLevelUp"), std::string::npos) << error.what();
    }
  }
}
