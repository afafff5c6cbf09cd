// Arena sizing, the cost roulette, the difficulty multiplier, the loot rules and the stage bonus.
#include <gtest/gtest.h>

#include <vector>

#include "ai/config/SCRDropRate.h"
#include "data/generated/components/GameArenaComponents.h"
#include "levels/RewardRules.h"
#include "levels/SCREnemiesArena.h"
#include "levels/StageFlowSystems.h"

namespace quarnel::levels {
namespace {

// The count follows size times a density that climbs from 0.3 at stage 1 to 0.4 at stage 3 and
// stays put outside that range: stage 7 counts like stage 3, stage 0 like stage 1. For example, 45
// * 0.4 = 18. Even size 0 gives one enemy.
TEST(ArenaRules, EnemyCountGrowsOverThreeStagesAndNeverDropsToZero) {
  const SCREnemiesArena roster;  // density 0.3 .. 0.4
  const struct {
    int stage;
    float size;
    int count;
  } cases[] = {{1, 10, 3}, {2, 10, 3}, {3, 10, 4}, {7, 10, 4}, {0, 10, 3}, {1, 1, 1}, {3, 0, 1}, {3, 45, 18}};
  for (const auto& c : cases)
    EXPECT_EQ(roster.GetCountEntities(c.stage, c.size), c.count) << "stage " << c.stage << " size " << c.size;
}

// A scripted U for the walk; the weights are 8 (preferred stage), 5 (one away), 2 (two or more away).
TEST(ArenaRules, TheRouletteWeighsEachEntryByItsCostAtTheStage) {
  SCREnemiesArena roster;
  roster.enemies = {{.enemyId = 10, .minCost = 2, .maxCost = 8, .prefareStage = 1},
                    {.enemyId = 11, .minCost = 2, .maxCost = 8, .prefareStage = 2},
                    {.enemyId = 12, .minCost = 2, .maxCost = 8, .prefareStage = 3}};
  // At stage 1 the weights are 8, 5, 2: W = 15.
  const struct {
    float u;
    int enemyId;
  } cases[] = {{0.0f, 10}, {8.0f / 15, 10}, {8.1f / 15, 11}, {13.0f / 15, 11}, {13.1f / 15, 12}, {1.0f, 12}};
  // Running totals are 8, 13 and 15, and the draw takes the first entry whose total reaches U *
  // 15. The bounds are inclusive: 8 still yields enemy 10, 8.1 moves on to 11, and U = 1 lands on
  // the last entry.
  for (const auto& c : cases)
    EXPECT_EQ(roster.Draw(1, [&] { return c.u; }).enemyId, c.enemyId) << "U " << c.u;
  // Stage 3 mirrors it: 2, 5, 8.
  EXPECT_EQ(roster.Draw(3, [] { return 2.5f / 15; }).enemyId, 11);
  // At stage 3 the totals are 2, 7 and 15, so 7.5 has just passed the second entry.
  EXPECT_EQ(roster.Draw(3, [] { return 7.5f / 15; }).enemyId, 12);
}

TEST(ArenaRules, AnAllZeroRosterAlwaysYieldsItsFirstEntry) {
  SCREnemiesArena roster;
  roster.enemies = {{.enemyId = 3}, {.enemyId = 4}};
  // Neither entry sets a cost, and here even U = 1 gives the first entry, where the weighted
  // roster above gives its last.
  for (float u : {0.0f, 0.5f, 1.0f}) EXPECT_EQ(roster.Draw(2, [&] { return u; }).enemyId, 3);
}

TEST(ArenaRules, DifficultyMultiplierMatchesItsTable) {
  const struct {
    int level;
    float m;
  } cases[] = {{0, 0.5f},       {1, 0.731059f},  {2, 0.880797f}, {3, 0.952574f}, {4, 0.982014f},
               {5, 1.006693f},  {6, 1.017986f},  {7, 1.047426f}, {8, 1.119203f}, {9, 1.268941f},
               {10, 2.000045f}, {14, 2.002473f}, {15, 3.0f}};
  // The table fits k + 1 / (1 + exp(10k - level)) with k = level / 5 rounded down. Level 9 has k =
  // 1, giving 1 + 1 / (1 + e) = 1.268941.
  for (const auto& c : cases) EXPECT_NEAR(DifficultyLevel::GetMultiplier(c.level), c.m, 2e-6f) << c.level;
}

TEST(RewardRules, CoinsSplitIntoAtMostFiveEqualParts) {
  const struct {
    int money;
    std::vector<int> coins;
  } cases[] = {{0, {}},
               {-3, {}},
               {1, {1}},
               {4, {1, 1, 1, 1}},
               {7, {1, 1, 1, 1, 1, 1, 1}},
               {12, {2, 2, 2, 2, 2, 2}},
               {25, {5, 5, 5, 5, 5}},
               {26, {5, 5, 5, 5, 5, 1}}};
  // Each coin is worth money / 5 rounded down, but at least 1, and a remainder forms the last
  // coin: 12 gives six coins of 2, 26 gives five of 5 and one of 1. Zero or negative money gives
  // none.
  for (const auto& c : cases) EXPECT_EQ(SplitCoins(c.money), c.coins) << c.money;
}

TEST(RewardRules, HealthPackChanceRisesAsHealthFalls) {
  EXPECT_EQ(HealthDropChance(100, 100), 0.0f);
  EXPECT_FLOAT_EQ(HealthDropChance(0, 100), 0.3f);
  // Half health gives 0.3 * 0.5 * 0.5 = 0.075, which fits a chance that grows with the square of
  // the health lost.
  EXPECT_FLOAT_EQ(HealthDropChance(50, 100), 0.075f);
  EXPECT_EQ(HealthDropChance(10, 0), 0.0f);  // no maximum: no pack, no division by zero
}

TEST(RewardRules, DropDecisionRollsWeaponRarityAndMoney) {
  SCRDropRate rate;
  rate.itemDrop = 0.1f;
  rate.money = 10;
  rate.commonRarity = 1;
  rate.rareRarity = 0.3f;
  rate.epicRarity = 0.05f;
  std::vector<std::pair<int, int>> asked;  // (rarity, hero)
  DropCatalogue catalogue;
  catalogue.weaponsRare = [&](int rarity, int hero) {
    asked.emplace_back(rarity, hero);
    return rarity == 2 ? std::vector<DropCatalogue::Candidate>{}
                       : std::vector<DropCatalogue::Candidate>{{7, 30, rarity}, {8, 40, rarity}};
  };
  catalogue.randomLevel = [](int playerLevel, int rarity) { return playerLevel * 10 + rarity; };
  const auto rolls = [](std::vector<float> values) {
    // The script sits behind a shared pointer so that copies of the callable consume the same
    // list. Each roll removes the front value and stretches it to a..b, so a list must hold a
    // value for every roll made.
    auto script = std::make_shared<std::vector<float>>(std::move(values));
    return DropRolls{[script](float a, float b) {
                       const float v = script->front();
                       script->erase(script->begin());
                       return a + (b - a) * v;
                     },
                     [](int count) { return count - 1; }};
  };
  // U = 0.15 beats 0.1 alone but not 0.1 with a loot bonus of 1 (0.2 > 0.15): a rare weapon drops.
  DropDecision none = AddRewardEnemy(rate, 0, 2, 5, rolls({0.15f, 0.5f}), catalogue);
  EXPECT_TRUE(none.weapons.empty());
  EXPECT_EQ(none.money, 10);  // 8 + 4 * 0.5
  // Rarity weights 1, 0.3 and 0.05 add up to 1.35, and 1.1 falls between 1 and 1.3, which is
  // rarity 1. The count - 1 pick then takes the last candidate, id 8, and the final roll of 1
  // gives the top amount, 12 coins.
  DropDecision rare = AddRewardEnemy(rate, 1, 2, 5, rolls({0.15f, 1.1f / 1.35f, 1.0f}), catalogue);
  ASSERT_EQ(rare.weapons.size(), 1u);
  EXPECT_EQ(rare.weapons[0].id, 8);
  EXPECT_EQ(rare.weapons[0].type, 2);
  EXPECT_EQ(rare.weapons[0].damage, 40.0f);
  EXPECT_EQ(rare.weapons[0].level, 51);
  EXPECT_EQ(rare.money, 12);
  EXPECT_EQ(asked.back(), (std::pair{1, 2}));
  // A rarity without weapons in the hero's pack drops nothing, coins still come.
  DropDecision epic = AddRewardEnemy(rate, 0, 2, 5, rolls({0.0f, 1.0f, 0.0f}), catalogue);
  EXPECT_TRUE(epic.weapons.empty());
  EXPECT_EQ(epic.money, 8);
}

TEST(StageFlowRules, StageBonusAndTimeScalePerState) {
  EXPECT_EQ(StageFinishExp(1), 500);
  EXPECT_EQ(StageFinishExp(2), 615);
  EXPECT_EQ(StageFinishExp(3), 695);
  using S = GameStateComponent::EState;
  const struct {
    S state;
    bool sets;
    float scale;
  } cases[] = {{S::Game, true, 1},   {S::Pause, true, 0},          {S::Finishing, true, 1},
               {S::Finish, true, 0}, {S::NextStage, false, 0},     {S::Booster, true, 0},
               {S::Revive, true, 0}, {static_cast<S>(9), false, 0}};
  for (const auto& c : cases) {
    // No case expects a scale of -7, so a state that sets nothing must leave it standing; that
    // includes the out-of-range state 9.
    float scale = -7;
    EXPECT_EQ(TimeScaleOf(c.state, scale), c.sets) << static_cast<int>(c.state);
    EXPECT_EQ(scale, c.sets ? c.scale : -7) << static_cast<int>(c.state);
  }
}

}  // namespace
}  // namespace quarnel::levels
