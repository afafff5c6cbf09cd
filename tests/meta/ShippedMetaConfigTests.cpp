/*
 * Loads the config files that ship with the game and checks them against each other: chests and
 * shop against the weapons, the shop pools against the rarities, and weapon names and descriptions
 * against the texts of each language. A failure here points at the content as often as at the
 * parsers.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "combat/config/SCRWeapons.h"
#include "meta/chests/SCRChests.h"
#include "meta/dailies/SCRDailyTasks.h"
#include "meta/inventory/SCRDescription.h"
#include "meta/level/SCRLevelUpStats.h"
#include "meta/shop/SCRShopConfig.h"
#include "platform/engine/Json.h"
#include "tests/support/SourceDir.h"

namespace {
// Takes the bare config name, so "CNFChests" reads content/Configs/CNFChests.json.
std::string Shipped(const std::string& name) {
  return quarnel::testing::ReadSourceFile("content/Configs/" + name + ".json");
}
}  // namespace

TEST(ShippedMetaConfigs, LoadAndPassTheirChecksAgainstTheShippedWeapons) {
  auto weapons = SCRWeapons::Parse(Shipped("CNFWeapons"), "CNFWeapons");
  auto chests = SCRChests::Parse(Shipped("CNFChests"), "CNFChests");
  EXPECT_EQ(chests->chests.size(), 3u);
  EXPECT_NO_THROW(chests->CheckWeapons(*weapons, "CNFChests"));
  auto shop = SCRShopConfig::Parse(Shipped("CNFShopConfig"), "CNFShopConfig");
  EXPECT_NO_THROW(shop->CheckWeapons(*weapons, "CNFShopConfig"));
  // Each chest needs a colour of its own, so adding a chest means adding a colour to the shop file
  // too.
  EXPECT_EQ(shop->chestColors.size(), chests->chests.size());
  // The simple, rare and best-offer pools hold exactly the weapons of their rarity, so every weapon is sold.
  const std::vector<int>* pools[] = {&shop->simpleWeapons, &shop->rareWeapons, &shop->bestOffer};
  // The rarity is also the index into `pools`: 0 simple, 1 rare, 2 best offer.
  for (int rarity = 0; rarity < 3; ++rarity) {
    std::set<int> expected;
    for (const SCRWeapon* weapon : weapons->WeaponsRare(rarity, -1)) expected.insert(weapon->id);
    // Compared as sets, so the order in a pool is free and an id listed twice would not be
    // noticed.
    EXPECT_EQ(std::set<int>(pools[rarity]->begin(), pools[rarity]->end()), expected) << "rarity " << rarity;
  }
  auto dailies = SCRDailyTasks::Parse(Shipped("CNFDailyTask"), "CNFDailyTask");
  // Uses the last reward as the dearest one, so it depends on the rewards being listed in rising
  // order and on there being at least one.
  EXPECT_GE(dailies->TotalValue(), dailies->rewards.back().needPoint) << "every reward can be reached";
  auto descriptions = SCRDescription::Parse(Shipped("CNFDescription"), "CNFDescription");
  // The name and the joined description keys of every weapon are looked up as they stand, in each language.
  const auto texts =
      quarnel::Json::parse(quarnel::testing::ReadSourceFile("content/Localization/Texts.json"));
  for (const auto& pack : weapons->_weapons)
    for (const auto& weapon : pack.weapons) {
      for (const std::string& blueprint : weapon->blueprints)
        EXPECT_FALSE((*descriptions)[blueprint].empty()) << blueprint << " has no description";
      EXPECT_FALSE(weapon->gunName.empty()) << "weapon " << weapon->id << " has no name";
      // The parts of a weapon are joined into one key, and that whole key must exist in the texts;
      // texts for the single parts are not enough. An empty key is let through below.
      const std::string description = descriptions->GetDescription(weapon->blueprints);
      for (const auto& language : texts.at("languages"))
        for (const std::string& key : {weapon->gunName, description})
          EXPECT_TRUE(key.empty() || language.at("texts").contains(key))
              << language.at("code") << " has no text for \"" << key << "\" of weapon " << weapon->id;
    }
  // One level-up entry per level from 3 to 32.
  EXPECT_EQ(SCRLevelUpStats::Parse(Shipped("CNFLevelUp"), "CNFLevelUp")->levelUps.size(), 30u);
}
