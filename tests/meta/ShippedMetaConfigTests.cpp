#include <gtest/gtest.h>

#include <string>

#include "combat/config/SCRWeapons.h"
#include "meta/chests/SCRChests.h"
#include "meta/dailies/SCRDailyTasks.h"
#include "meta/inventory/SCRDescription.h"
#include "meta/level/SCRLevelUpStats.h"
#include "meta/shop/SCRShopConfig.h"
#include "tests/support/SourceDir.h"

namespace {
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
  EXPECT_EQ(shop->chestColors.size(), chests->chests.size());
  auto dailies = SCRDailyTasks::Parse(Shipped("CNFDailyTask"), "CNFDailyTask");
  EXPECT_GE(dailies->TotalValue(), dailies->rewards.back().needPoint) << "every reward can be reached";
  auto descriptions = SCRDescription::Parse(Shipped("CNFDescription"), "CNFDescription");
  for (const auto& pack : weapons->_weapons)
    for (const auto& weapon : pack.weapons)
      for (const std::string& blueprint : weapon->blueprints)
        EXPECT_FALSE((*descriptions)[blueprint].empty()) << blueprint << " has no description";
  // One level-up entry per level from 3 to 32.
  EXPECT_EQ(SCRLevelUpStats::Parse(Shipped("CNFLevelUp"), "CNFLevelUp")->levelUps.size(), 30u);
}
