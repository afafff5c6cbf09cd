/*
 * Tests the shop's config parser and the rules that draw its stock, with a small config text and a
 * rule catalogue in place of the shipped files. The parser tests cover enum values, colours and
 * refusals. The draw tests use a hero filter to show which weapons may be offered, and which price
 * goes with which rarity.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "meta/shop/SCRShopConfig.h"
#include "meta/shop/ShopRules.h"
#include "platform/core/Error.h"
#include "platform/core/Random.h"
#include "tests/meta/RuleCatalogue.h"

namespace {
// `extra` lands inside "fields" after the last member, so it must begin with a comma, as in
// `,"chestColors":["red"]`. The braces that close the document are added after it.
std::string ShopText(const std::string& extra = "") {
  return R"({"kind":"config","type":"SCRShopConfig","fields":{"bestOffer":[2,102],"rareWeapons":[1,101],)"
         R"("simpleWeapons":[0,100],"moneys":[{"count":500,"price":{"value":"10","currency":1}}],)"
         R"("prems":[{"count":20,"price":{"value":"","currency":3}}],)"
         R"("prices":[{"value":"400"},{"value":"1200"},{"value":"80","currency":1}],)"
         R"("moneyColor":"#F2C94C","rareColors":["#BDBDBD","#2F80ED","#F2994A80"])" +
         extra + "}}";
}
}  // namespace

TEST(ShopConfig, ReadsPricesColoursAndPoolsAndRefusesBrokenFiles) {
  auto config = SCRShopConfig::Parse(ShopText(), "CNFShopConfig");
  EXPECT_EQ(config->prices[2].value, "80");
  EXPECT_EQ(config->prices[2].currency, EShopCurrency::Prem);
  EXPECT_EQ(config->prems[0].price.currency, EShopCurrency::Ads);
  // An eight-digit colour carries its alpha in the last two digits: 80 in hex is 128, so alpha is
  // 128/255, about 0.5.
  EXPECT_NEAR(config->rareColors[2].a, 128 / 255.0f, 1e-6);
  EXPECT_NEAR(config->moneyColor.r, 0xF2 / 255.0f, 1e-6);
  auto weapons = RuleCatalogue();
  EXPECT_NO_THROW(config->CheckWeapons(*weapons, "CNFShopConfig"));
  // No weapon of the rule catalogue has the id 55. Parsing cannot notice this, only the later
  // check against the weapons can.
  config->rareWeapons.push_back(55);
  EXPECT_THROW(config->CheckWeapons(*weapons, "CNFShopConfig"), quarnel::Error);
  // A colour that is not hex, a colour with five digits, and a file with most of its members left
  // out.
  for (const std::string& broken :
       {ShopText(R"(,"chestColors":["red"])"), ShopText(R"(,"chestColors":["#12345"])"),
        std::string(R"({"kind":"config","type":"SCRShopConfig","fields":{"bestOffer":[]}})")}) {
    try {
      SCRShopConfig::Parse(broken, "CNFShopConfig");
      ADD_FAILURE() << "accepted " << broken;
    } catch (const quarnel::Error& error) {
      // The message must name the file, since that is what leads a reader to the broken config.
      EXPECT_NE(std::string(error.what()).find("CNFShopConfig"), std::string::npos) << error.what();
    }
  }
}

TEST(ShopDraws, OffersRejectLockedHeroesAndPriceByRarity) {
  auto config = SCRShopConfig::Parse(ShopText(), "CNFShopConfig");
  auto weapons = RuleCatalogue();
  // A fixed seed makes the fifty draws the same on each run.
  quarnel::Random::global().Seed(2);
  const auto onlyHeroZero = [](int hero) { return hero == 0; };
  std::set<int> offered;
  for (int i = 0; i < 50; ++i) {
    const auto stock = ShopRules::DrawStock(*config, *weapons, onlyHeroZero);
    // Four simple offers and two rare ones; the best offer is held apart from this list.
    ASSERT_EQ(stock.weapons.size(), 6u);
    offered.insert(stock.bestOffer.weapon);
    for (const auto& offer : stock.weapons) {
      offered.insert(offer.weapon);
      EXPECT_EQ(offer.type, 0);
      EXPECT_EQ(offer.level, 0);
      EXPECT_FALSE(offer.purchased);
    }
    // The simple pool is {0, 100} and the filter admits hero 0 only, so 100 is rejected on each
    // draw and 0 is left.
    EXPECT_EQ(stock.weapons[0].weapon, 0) << "four simple offers first";
    EXPECT_EQ(stock.weapons[5].weapon, 1) << "then two rare ones";
    // Prices are picked by rarity from the list 400, 1200, 80: rare is index 1 and the best offer
    // index 2.
    EXPECT_EQ(stock.weapons[5].price.value, "1200");
    EXPECT_EQ(stock.bestOffer.price.value, "80");
  }
  // Over all draws only the three weapons of hero 0 turn up. The ids from 100 on never pass the
  // filter.
  EXPECT_EQ(offered, (std::set<int>{0, 1, 2}));
  const auto both = ShopRules::DrawStock(*config, *weapons, [](int) { return true; });
  EXPECT_FALSE(both.bestOffer.purchased);
}

TEST(ShopDraws, APoolWithoutAnOpenedHeroEndsWithASoldOutOffer) {
  auto config = SCRShopConfig::Parse(ShopText(), "CNFShopConfig");
  auto weapons = RuleCatalogue();
  // Neither weapon belongs to an opened hero. The draw still ends, with the first id of the pool
  // marked as purchased, so the slot is filled but cannot be bought.
  const auto offer = ShopRules::DrawOffer({101, 102}, *config, *weapons, [](int hero) { return hero == 0; });
  EXPECT_TRUE(offer.purchased);
  EXPECT_EQ(offer.weapon, 101);
  // An empty pool has no id to show even as sold out, so it is an error, whatever the filter says.
  EXPECT_THROW(ShopRules::DrawOffer({}, *config, *weapons, [](int) { return true; }), quarnel::Error);
}

TEST(ShopDraws, RestockByUtcDayAndTheFreeChestCounter) {
  EXPECT_TRUE(ShopRules::NeedsRestock("", "2026-12-27")) << "a fresh save has no date";
  EXPECT_TRUE(ShopRules::NeedsRestock("2026-12-26", "2026-12-27"));
  EXPECT_FALSE(ShopRules::NeedsRestock("2026-12-27", "2026-12-27"));
  EXPECT_TRUE(ShopRules::FreeChestLeft(1));
  EXPECT_FALSE(ShopRules::FreeChestLeft(0));
  EXPECT_FALSE(ShopRules::FreeChestLeft(-3)) << "a counter below zero is not unlimited";
}
