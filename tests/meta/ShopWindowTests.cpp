/*
 * Tests the shop at two levels. The first fixture builds the packs straight from a stock set by
 * hand and checks ids, marks and the values a purchase asks for. The second drives the shipped
 * menu: it opens the shop page, clicks buy buttons and checks balances, owned weapons and marks,
 * also after a restart. Rewarded videos are held back by a fake so that two purchases can overlap.
 */
#include <functional>
#include <memory>
#include <vector>

#include "data/generated/components/GlobalComponents.h"
#include "meta/chests/SCRChests.h"
#include "meta/economy/BuyCheckSystem.h"
#include "meta/economy/EBuyType.h"
#include "meta/economy/EconomyServices.h"
#include "meta/economy/PriceCheck.h"
#include "meta/shop/GUIShop.h"
#include "meta/shop/SCRShopConfig.h"
#include "meta/shop/ShopPacks.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/locale/Localization.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "tests/meta/MetaFixture.h"
#include "tests/meta/ShippedMenu.h"

namespace {
using WeaponShop = ShopComponent::WeaponShop;
// Shop items keep their buy type as a plain int, so the enum is converted once here.
constexpr int kLootBox = static_cast<int>(EBuyType::LootBox);

class ShopPacksTest : public MetaFixture {
 protected:
  // The six weapon offers have the ids 0 to 5, equal to their index, and only number 4 is already
  // purchased. The best offer is weapon 7, which none of the others uses, so a mix-up of packs
  // would show.
  ShopPacksTest() {
    config.moneys = {{500, {"10", EShopCurrency::Prem}, ""}, {1500, {"25", EShopCurrency::Prem}, ""}};
    config.prems = {{20, {"", EShopCurrency::Ads}, ""}};
    auto offers = std::make_shared<std::vector<WeaponShop>>();
    for (int i = 0; i < 6; ++i) offers->push_back({i, {"400"}, 0, 0, i == 4});
    global().SetShop("2026-12-27", 5, WeaponShop{7, {"900"}, 0, 0, false}, offers, nullptr, nullptr, nullptr);
  }
  // The chests are default-made, since only their number is varied here.
  std::vector<ShopPack> Build(int chestCount) {
    SCRChests chests;
    chests.chests.resize(static_cast<std::size_t>(chestCount));
    return *ShopPacks::Build(global(), config, chests);
  }
  // The free chest's purchase as it lands after its payment, with `purchasedFree` left at that moment.
  bool FreeChestLandsWith(int purchasedFree) {
    // The item is copied before the count is changed, just as a real purchase keeps the item it
    // was started with while the stock moves on.
    const ShopItem item = Build(3)[0].items->front();
    global().mutableShop()->purchasedFree = purchasedFree;
    // A request left by an earlier call would make this one look granted.
    if (global().hasBoughtShop()) global().RemoveBoughtShop();
    // SuccessChain returns the function that runs after payment. Calling it at once leaves out the
    // payment and tests only what happens on landing.
    BuyCheckSystem::SuccessChain(global(), item.type, item.idObj, item.onPurchase)();
    return global().hasBoughtShop();
  }
  SCRShopConfig config;
};

TEST_F(ShopPacksTest, ShopIdsRunOverAllPacksInOrderWhateverTheChestCount) {
  for (int chests : {1, 2, 3}) {
    SCOPED_TRACE(chests);
    const std::vector<ShopPack> packs = Build(chests);
    ASSERT_EQ(packs.size(), static_cast<std::size_t>(ShopPacks::Count));
    // In order: free chest, best offer, chests, weapon offers, coin packs, crystal packs.
    const std::vector<std::size_t> sizes = {1, 1, static_cast<std::size_t>(chests), 6, 2, 1};
    // Counts on across the packs without starting again. With three chests the ids are 0, 1, 2 to
    // 4, 5 to 10, 11 and 12, and 13.
    int expected = 0;
    for (std::size_t p = 0; p < packs.size(); ++p) {
      ASSERT_EQ(packs[p].items->size(), sizes[p]) << "pack " << p;
      for (const ShopItem& item : *packs[p].items) EXPECT_EQ(item.shopId, expected++) << "pack " << p;
    }
    EXPECT_EQ(ShopPacks::Find(packs, 1)->idObj, 7) << "the best offer is id 1";
    EXPECT_EQ(ShopPacks::Find(packs, 2)->type, kLootBox) << "the first chest is id 2";
    EXPECT_EQ(ShopPacks::Find(packs, 2 + chests)->idObj, 0) << "the first weapon offer is id 2 + chests";
    // With three chests this is id 9, the weapon offer with index 4, which the fixture marked as
    // purchased.
    EXPECT_TRUE(ShopPacks::Find(packs, 2 + chests + 4)->purchased) << "marks come from the stock";
    // `expected` now stands one past the last id, so nothing may be found there.
    EXPECT_EQ(ShopPacks::Find(packs, expected), nullptr);
  }
}

TEST_F(ShopPacksTest, PacksOfCoinsAndCrystalsAskForTheirCountOthersForTheirIndex) {
  const std::vector<ShopPack> packs = Build(3);
  // The second coin pack, so a count of 1500 cannot be confused with its index 1.
  const ShopItem& coins = (*packs[4].items)[1];
  EXPECT_EQ(coins.type, static_cast<int>(EBuyType::Gold));
  EXPECT_EQ(ShopPacks::BuyValue(coins, config), 1500);
  EXPECT_EQ(ShopPacks::BuyValue((*packs[5].items)[0], config), 20);
  EXPECT_EQ(ShopPacks::BuyValue((*packs[2].items)[2], config), 2) << "a chest asks for its index";
  EXPECT_EQ(ShopPacks::BuyValue((*packs[3].items)[3], config), 3) << "a weapon asks for its id";
}

TEST_F(ShopPacksTest, FreeChestShowsSoldOutAtZeroOrBelowAndIsGrantedOnlyWhileOneIsLeft) {
  struct Row {
    int left;
    bool soldOut;
  };
  // The free chest counts down, so 0 means sold out. The packs are built anew for each row because
  // the mark is worked out while building.
  for (const Row row : {Row{5, false}, Row{1, false}, Row{0, true}, Row{-2, true}}) {
    global().mutableShop()->purchasedFree = row.left;
    EXPECT_EQ(Build(3)[0].items->front().purchased, row.soldOut) << row.left;
  }
  // Two videos started at 1 left, both watched: the first takes the chest, the second finds none left.
  EXPECT_TRUE(FreeChestLandsWith(1));
  // The first landing took the count from 1 to 0, which is the state the second one meets below.
  EXPECT_EQ(global().shop()->purchasedFree, 0);
  EXPECT_FALSE(FreeChestLandsWith(0));
  EXPECT_EQ(global().shop()->purchasedFree, 0) << "never below zero";
  EXPECT_FALSE(FreeChestLandsWith(-1));
  EXPECT_EQ(global().shop()->purchasedFree, -1)
      << "an old negative count is left as it is, and grants nothing";
}

// Videos that finish when the test says so.
class HeldVideos final : public IRewardedVideo {
 public:
  bool HasVideo() override { return true; }
  void ShowReward(std::function<void()> onResult) override { pending.push_back(std::move(onResult)); }
  void Finish() {
    // The callback is moved out and its slot erased before it runs, so a callback that asks for
    // another video may change the list. There must be a pending video, since front() on an empty
    // list is undefined.
    auto next = std::move(pending.front());
    pending.erase(pending.begin());
    next();
  }
  std::vector<std::function<void()>> pending;
};

class ShopWindowFlow : public ShippedMenu {
 protected:
  // The fake videos are a local of the test and are gone by now, so the services must not keep
  // pointing at them. The cast picks the overload of Install that takes a video source.
  ~ShopWindowFlow() override { EconomyServices::Install(static_cast<IRewardedVideo*>(nullptr)); }

  GUIShopPack& Pack(const std::string& row, const std::string& name) {
    return *At("MenuCanvas/ShopPage/Panel/Scroll/Content/" + row + "/" + name).GetComponent<GUIShopPack>();
  }
  // Any currency other than Prem is read as money.
  int Balance(EShopCurrency currency) {
    return currency == EShopCurrency::Prem ? global().premium()->Value() : global().money()->Value();
  }
  // Counts entries by weapon id and not by key, since a hero can own the same weapon more than
  // once. Each match adds 1.
  int Owned(int hero, int weaponId) {
    int count = 0;
    for (const auto& [key, weapon] : global().weaponsEquip()->GetChar(hero).weapons)
      count += weapon.id == weaponId;
    return count;
  }
};

TEST_F(ShopWindowFlow, BuyingAnOfferPaysGrantsMarksItAndAllOfItIsKeptAfterARestart) {
  Launch();
  // Both balances are made large because the offer is drawn from the shipped config and may cost
  // either currency.
  global().ReplaceMoney(100000);
  global().ReplacePremium(100000);
  Step(2);
  OpenPage("Shop");
  // A copy, since the purchase changes the stock while price, hero and weapon are still needed for
  // the checks, even after the restart.
  const WeaponShop offer = global().shop()->weapons->front();
  const int price = PriceAmount(offer.price);
  const int balance = Balance(offer.price.currency);
  const int owned = Owned(offer.type, offer.weapon);
  // The view is kept by reference: after the purchase the same object must show the mark without
  // the page being opened again.
  GUIShopItem& view = *Pack("Row2", "Weapons").items.front();
  ASSERT_TRUE(view.object().activeInHierarchy());
  EXPECT_FALSE(view.purchasedField->activeSelf());
  // Weapons lean, everything else stands; a pack is named by its count.
  EXPECT_NEAR(view.img->transform().localEulerAngles().z, GUIShopItem::WeaponTilt, 0.01f);
  const GUIShopItem& coins = *Pack("Row3", "CoinPacks").items.front();
  EXPECT_NEAR(coins.img->transform().localEulerAngles().z, 0, 0.01f);
  EXPECT_EQ(coins.txtName->text(), "500 " + quarnel::locale::Localization::Shared().Text("Coins"));

  view.btnBuy->Click();
  Step(3);
  EXPECT_EQ(Balance(offer.price.currency), balance - price);
  EXPECT_EQ(Owned(offer.type, offer.weapon), owned + 1);
  EXPECT_TRUE(global().shop()->weapons->front().purchased);
  EXPECT_TRUE(view.purchasedField->activeSelf()) << "the open window is rebuilt with the mark";

  // The second click on the same button must leave both the balance and the number of owned
  // weapons as they were.
  view.btnBuy->Click();
  Step(3);
  EXPECT_EQ(Balance(offer.price.currency), balance - price) << "a sold-out item sends no request";
  EXPECT_EQ(Owned(offer.type, offer.weapon), owned + 1);

  Restart();
  EXPECT_EQ(Balance(offer.price.currency), balance - price);
  EXPECT_EQ(Owned(offer.type, offer.weapon), owned + 1);
  EXPECT_TRUE(global().shop()->weapons->front().purchased);
  OpenPage("Shop");
  // Looked up again after the restart, because the earlier views belonged to the previous engine.
  EXPECT_TRUE(Pack("Row2", "Weapons").items.front()->purchasedField->activeSelf());
}

TEST_F(ShopWindowFlow, FreeChestVideosThatLandAfterTheLastChestGrantNothing) {
  Launch();
  HeldVideos videos;
  EconomyServices::Install(&videos);
  // The count is edited in place and the shop then replaced with itself before the page opens, so
  // the page starts from exactly one free chest.
  global().mutableShop()->purchasedFree = 1;
  ShopPacks::ReplaceShopWithItself(global());
  OpenPage("Shop");
  GUIShopItem& free = *Pack("Row1", "FreeChest").items.front();
  EXPECT_TRUE(
      At("MenuCanvas/ShopPage/Panel/Scroll/Content/Row1/FreeChest/Items/Item/Buy/Price/Video").activeSelf());

  // Both presses happen before the first video ends, so the window still offers the chest.
  free.btnBuy->Click();
  Step(2);
  free.btnBuy->Click();
  Step(2);
  // Both purchases must be waiting here, as each Finish below takes the front one.
  ASSERT_EQ(videos.pending.size(), 2u);

  videos.Finish();
  Step(3);
  EXPECT_EQ(global().shop()->purchasedFree, 0);
  // The first video pays out: the count falls from 1 to 0, a loot box is requested, and both the
  // mark and the menu badge follow.
  ASSERT_TRUE(global().hasBoughtShop());
  EXPECT_EQ(global().boughtShop()->type, kLootBox);
  EXPECT_TRUE(free.purchasedField->activeSelf());
  EXPECT_FALSE(At("MenuCanvas/MainPage/Pages/Shop/Badge").activeSelf()) << "the badge goes out";

  // Cleared by hand so that the last check can only see a request made by the second video.
  global().RemoveBoughtShop();
  videos.Finish();
  Step(3);
  EXPECT_EQ(global().shop()->purchasedFree, 0);
  EXPECT_FALSE(global().hasBoughtShop()) << "the second video grants no chest";

  Restart();
  EXPECT_EQ(global().shop()->purchasedFree, 0);
}
}  // namespace
