/*
 * Checks the hero-choice rules without any window: stepping through the list, paying for a locked
 * hero and refusing when money is short. The fixture installs a small price list and a pop-up
 * recorder in global slots, then gives the player 400 coins, 10 premium and hero 0 opened. The
 * tests call HeroChoice directly and read the result from the global components and the recorder.
 */
#include <memory>
#include <string>
#include <vector>

#include "data/generated/components/GlobalComponents.h"
#include "meta/economy/EconomyServices.h"
#include "meta/economy/PurchaseCatalogue.h"
#include "meta/hero/HeroChoice.h"
#include "platform/core/Error.h"
#include "tests/meta/MetaFixture.h"
#include "tests/meta/SharedRootHeroCatalogue.h"

// Arguments are current index, step and count. A step may exceed the count: 0 - 4 = -4, which
// wraps to 2 among three heroes, although a plain C++ remainder would give -1.
TEST(HeroBrowse, WrapsBothWays) {
  EXPECT_EQ(HeroChoice::Browse(0, -1, 3), 2);
  EXPECT_EQ(HeroChoice::Browse(2, 1, 3), 0);
  EXPECT_EQ(HeroChoice::Browse(1, 0, 3), 1);
  EXPECT_EQ(HeroChoice::Browse(0, -4, 3), 2);
}

namespace {
struct Catalogue final : IPurchaseCatalogue, SharedRootHeroCatalogue {
  WeaponInfo Weapon(int) const override { return {}; }
  // Hero 0 is opened by the fixture and has no price here, so asking for one throws and fails the
  // test.
  ShopPrice HeroPrice(int hero) const override {
    if (hero == 1) return {"300", EShopCurrency::Coins};
    if (hero == 2) return {"50", EShopCurrency::Prem};
    throw quarnel::Error("no hero " + std::to_string(hero));
  }
  int HeroCount() const override { return 3; }
  int FirstWeaponId(int hero) const override { return hero * 10; }
};

struct Popups final : IPurchasePopups {
  std::vector<int> noMoney;
  void ShowNoMoney(int type) override { noMoney.push_back(type); }
  void ShowPurchaseComplete() override {}
};

class HeroChoiceTest : public MetaFixture {
 protected:
  HeroChoiceTest() {
    PurchaseCatalogue::Install(&catalogue);
    WeaponsEquipComponent::SetHeroCatalogue(&catalogue);
    EconomyServices::Install(static_cast<IPurchasePopups*>(&popups));
    global().SetMoney(400);
    global().SetPremium(10);
    global().SetChoosenHero(0);
    global().SetWeaponsEquip(
        std::make_shared<std::vector<std::shared_ptr<WeaponsEquipComponent::Character>>>());
    global().mutableWeaponsEquip()->GetChar(0).opened = true;
  }
  // This body runs before the members are destroyed, so the global slots are emptied while
  // catalogue and popups still exist. Otherwise a later test could reach a dead object.
  ~HeroChoiceTest() override {
    PurchaseCatalogue::Install(nullptr);
    WeaponsEquipComponent::SetHeroCatalogue(nullptr);
    EconomyServices::Install(static_cast<IPurchasePopups*>(nullptr));
  }
  Catalogue catalogue;
  Popups popups;
};
}  // namespace

TEST_F(HeroChoiceTest, BuyingALockedHeroPaysOpensAndChoosesItWithoutAPurchaseRecord) {
  // The price of 300 comes off the 400 coins, leaving 100.
  EXPECT_TRUE(HeroChoice::Choose(global(), 1));
  EXPECT_EQ(global().money()->Value(), 100);
  EXPECT_EQ(global().choosenHero()->choosenHero, 1);
  EXPECT_TRUE(global().weaponsEquip()->GetChar(1).opened);
  EXPECT_EQ(global().weaponsEquip()->GetChar(1).weapons.at(0).level, 0) << "the first weapon is not levelled";
  EXPECT_FALSE(global().hasBoughtShop());
  // Opened now: choosing it again costs nothing.
  EXPECT_TRUE(HeroChoice::Choose(global(), 0));
  EXPECT_TRUE(HeroChoice::Choose(global(), 1));
  EXPECT_EQ(global().money()->Value(), 100);
}

TEST_F(HeroChoiceTest, ShortOfCrystalsShowsThePopUpAndChangesNothing) {
  EXPECT_FALSE(HeroChoice::Choose(global(), 2));
  // Hero 2 costs 50 premium against the 10 held; the recorded type 1 stands for that currency.
  EXPECT_EQ(popups.noMoney, (std::vector<int>{1}));
  EXPECT_EQ(global().choosenHero()->choosenHero, 0);
  EXPECT_FALSE(global().weaponsEquip()->GetChar(2).opened);
  EXPECT_EQ(global().premium()->Value(), 10);
}
