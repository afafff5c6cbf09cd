/*
 * Drives shop purchases from a request on the global context to payment, callback, pop-up and
 * grant, and on to the saved progress. Fakes for video, pop-ups, cloud and catalogue write to a
 * journal or counters, so the tests can compare the order of effects as well as the balances.
 * Requests are handled in the late phase, after the currency systems have run in the update phase,
 * so a balance changed by a purchase reaches the progress one frame later.
 */
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "data/generated/Global/Global.h"
#include "data/generated/components/GlobalComponents.h"
#include "meta/economy/BuyCheckSystem.h"
#include "meta/economy/CurrencySystems.h"
#include "meta/economy/EBuyType.h"
#include "meta/economy/EconomyServices.h"
#include "meta/economy/PriceCheck.h"
#include "meta/economy/PurchaseCatalogue.h"
#include "meta/economy/StoreWrite.h"
#include "platform/core/Error.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Preferences.h"
#include "runtime/save/SaveController.h"
#include "tests/meta/MetaFixture.h"
#include "tests/meta/SharedRootHeroCatalogue.h"

namespace {
using Journal = std::vector<std::string>;

struct FakeAds final : IRewardedVideo {
  bool hasVideo = false;
  std::function<void()> pending;
  bool HasVideo() override { return hasVideo; }
  // Holds the callback instead of running it, so a test decides when the video ends.
  void ShowReward(std::function<void()> onResult) override { pending = std::move(onResult); }
  void Finish() {
    // The callback is moved out and the slot emptied before the call, so a video requested from
    // inside the callback is kept, and a second Finish with nothing pending does nothing.
    auto done = std::move(pending);
    pending = {};
    if (done) done();
  }
};

struct FakePopups final : IPurchasePopups {
  Journal* journal = nullptr;
  GlobalContext* global = nullptr;
  // The number tells which means of payment was lacking: the cases below expect 0 for coins, 1 for
  // crystals and 2 for a video.
  void ShowNoMoney(int type) override { journal->push_back("no money " + std::to_string(type)); }
  void ShowPurchaseComplete() override {
    // Noting the balance at this moment shows whether the pop-up came before or after the grant.
    journal->push_back("complete, coins " + std::to_string(global->money()->Value()));
  }
};

struct FakeCloud final : ICloudSave {
  int writes = 0;
  void SaveGameData() override { ++writes; }
};

struct FakeCatalogue final : IPurchaseCatalogue, SharedRootHeroCatalogue {
  // Returns the hero and the rarity. Weapon 7 belongs to hero 1 and is common, 20 is hero 2's
  // legendary one, and 0 and 10 are the common first weapons of heroes 0 and 1. Other ids throw,
  // so an unexpected lookup fails the test.
  WeaponInfo Weapon(int id) const override {
    if (id == 7) return {1, 0};
    if (id == 20) return {2, 2};
    if (id == 0 || id == 10) return {id / 10, 0};
    throw quarnel::Error("no weapon " + std::to_string(id));
  }
  // Only hero 2 has a price, 200 crystals, which differs from what the purchase case puts in its
  // request.
  ShopPrice HeroPrice(int hero) const override {
    if (hero != 2) throw quarnel::Error("no hero " + std::to_string(hero));
    return {"200", EShopCurrency::Prem};
  }
  int HeroCount() const override { return 3; }
  // Must agree with Weapon: hero 2 gives 20, the legendary entry.
  int FirstWeaponId(int hero) const override { return hero * 10; }
};

class PurchaseTest : public MetaFixture {
 protected:
  // The fakes and the starting components are in place before RunTrees, because the systems may
  // use them from their first frame. The closing Step runs that frame, and clearing the journal
  // drops whatever it noted.
  PurchaseTest() {
    popups.journal = &journal;
    popups.global = &global();
    EconomyServices::Install(static_cast<IRewardedVideo*>(&ads));
    EconomyServices::Install(static_cast<IPurchasePopups*>(&popups));
    EconomyServices::Install(static_cast<ICloudSave*>(&cloud));
    PurchaseCatalogue::Install(&catalogue);
    WeaponsEquipComponent::SetHeroCatalogue(&catalogue);
    global().SetMoney(0);
    global().SetLevel(3, 0);
    global().SetChoosenHero(0);
    global().SetWeaponsEquip(
        std::make_shared<std::vector<std::shared_ptr<WeaponsEquipComponent::Character>>>());
    global().weaponsEquip()->GetChar(2);
    global_->Add(std::make_shared<MoneySystem>(contexts()));
    global_->Add(std::make_shared<PremiumSystem>(contexts()));
    // Placed in the `clean` tree, so a request made before a frame is paid in that frame's late
    // phase, after MoneySystem and PremiumSystem have already executed.
    clean->Add(std::make_shared<BuyCheckSystem>(contexts()));
    RunTrees();
    Step();
    journal.clear();
  }
  ~PurchaseTest() override {
    // The installed pointers refer to members of this fixture, which are destroyed before the base
    // destructor runs, so they are withdrawn here first.
    EconomyServices::Install(static_cast<IRewardedVideo*>(nullptr));
    EconomyServices::Install(static_cast<IPurchasePopups*>(nullptr));
    EconomyServices::Install(static_cast<ICloudSave*>(nullptr));
    PurchaseCatalogue::Install(nullptr);
    WeaponsEquipComponent::SetHeroCatalogue(nullptr);
  }

  void Balances(int coins, int crystals) {
    global().ReplaceMoney(coins);
    global().ReplacePremium(crystals);
  }
  // Reads the balance when it is called, not when it is made, so the journal shows the coins left
  // at the moment of the callback.
  std::function<void()> Noting() {
    return [this] { journal.push_back("callback, coins " + std::to_string(global().money()->Value())); };
  }
  // Gives the recorded purchase as type and value, or nothing if no purchase was recorded.
  std::optional<std::pair<int, int>> Bought() {
    if (!global().hasBoughtShop()) return std::nullopt;
    return std::make_pair(global().boughtShop()->type, global().boughtShop()->value);
  }

  Journal journal;
  FakeAds ads;
  FakePopups popups;
  FakeCloud cloud;
  FakeCatalogue catalogue;
};

// One request with the balances before it and everything expected after one frame. An empty
// `bought` means that no purchase may be recorded.
struct PurchaseCase {
  const char* name;
  int type;
  int value;
  ShopPrice price;
  int coins, crystals;
  Journal journal;  // callback, pop-ups, in order
  int coinsAfter, crystalsAfter;
  std::optional<std::pair<int, int>> bought;
};

TEST_F(PurchaseTest, EveryCurrencyAndGrant) {
  // The journal shows balances between payment and grant. In the first case 100 coins pay a price
  // of 100, so callback and pop-up both see 0, and the 500 granted afterwards make the final
  // balance 500. The crystal case works alike: 30 - 30 + 50 = 50.
  const std::vector<PurchaseCase> cases = {
      {"coins equal to the balance pay and leave 0",
       1,
       500,
       {"100", EShopCurrency::Coins},
       100,
       0,
       {"callback, coins 0", "complete, coins 0"},
       500,
       0,
       std::make_pair(1, 500)},
      {"one coin short", 1, 500, {"100", EShopCurrency::Coins}, 99, 0, {"no money 0"}, 99, 0, std::nullopt},
      {"crystals equal to the balance",
       4,
       50,
       {"30", EShopCurrency::Prem},
       0,
       30,
       {"callback, coins 0", "complete, coins 0"},
       0,
       50,
       std::make_pair(4, 50)},
      {"one crystal short", 4, 50, {"30", EShopCurrency::Prem}, 0, 29, {"no money 1"}, 0, 29, std::nullopt},
      {"a free chest shows no complete pop-up",
       3,
       1,
       {"0", EShopCurrency::Coins},
       0,
       0,
       {"callback, coins 0"},
       0,
       0,
       std::make_pair(3, 1)},
      {"other pays and runs only its callback",
       6,
       9,
       {"20", EShopCurrency::Coins},
       50,
       0,
       {"callback, coins 30"},
       30,
       0,
       std::nullopt},
      {"type 5 does nothing", 5, 1, {"10", EShopCurrency::Coins}, 50, 0, {}, 50, 0, std::nullopt},
      {"an unknown type does nothing", 9, 1, {"10", EShopCurrency::Coins}, 50, 0, {}, 50, 0, std::nullopt},
      {"no video", 1, 10, {"", EShopCurrency::Ads}, 0, 0, {"no money 2"}, 0, 0, std::nullopt},
      {"a weapon",
       0,
       7,
       {"10", EShopCurrency::Coins},
       10,
       0,
       {"callback, coins 0", "complete, coins 0"},
       0,
       0,
       std::make_pair(0, 7)},
      {"a hero pays its catalogue price, not the request's",
       2,
       2,
       {"1", EShopCurrency::Coins},
       5,
       200,
       {"callback, coins 5", "complete, coins 5"},
       5,
       0,
       std::make_pair(2, 2)},
  };
  for (const PurchaseCase& c : cases) {
    SCOPED_TRACE(c.name);
    Balances(c.coins, c.crystals);
    // The record outlives its request, so one left by the previous case would hide a case that
    // wrongly records nothing, or spoil one that expects nothing.
    if (global().hasBoughtShop()) global().RemoveBoughtShop();
    // Lets the systems react to the new balances before the journal is cleared, so only the
    // request's own effects are compared.
    Step();
    journal.clear();
    global().ReplaceBuy(c.type, c.value, c.price, Noting());
    Step();
    EXPECT_EQ(journal, c.journal);
    EXPECT_EQ(global().money()->Value(), c.coinsAfter);
    EXPECT_EQ(global().premium()->Value(), c.crystalsAfter);
    EXPECT_EQ(Bought(), c.bought);
    EXPECT_FALSE(global().hasBuy()) << "a request lives one pass";
  }
  // The grants that made requests or changed the inventory.
  ASSERT_TRUE(global().hasLootbox());
  // The loop never removes these results, so they can still be checked here: the lootbox comes
  // from the chest case, the inventory request from weapon 7 and the opened hero from the last
  // case.
  EXPECT_EQ(global().lootbox()->lootBox, 1);
  auto& requests = global().GetGroup(GlobalMatcher::WeaponToInventory());
  ASSERT_EQ(requests.count(), 1);
  const WeaponToInventoryComponent& weapon = *requests.GetEntities().begin().operator*()->weaponToInventory();
  EXPECT_EQ(weapon.player, 1);
  EXPECT_EQ(weapon.weaponId, 7);
  // Two levels are accepted because the grant may give either; the fixture set the player level to
  // 3.
  EXPECT_TRUE(weapon.level == 3 || weapon.level == 4) << "common at player level 3: 3 or 4";
  const WeaponsEquipComponent::Character& hero = global().weaponsEquip()->GetChar(2);
  EXPECT_TRUE(hero.opened);
  const int heroLevel = hero.weapons.at(0).level;
  EXPECT_TRUE(heroLevel == 0 || heroLevel == 1) << "legendary at player level 3: 0 or 1";
}

TEST_F(PurchaseTest, VideoPriceRunsTheWholeChainOnlyAfterTheVideoEvenOnceTheRequestIsGone) {
  ads.hasVideo = true;
  global().ReplaceBuy(static_cast<int>(EBuyType::Gold), 300, {"", EShopCurrency::Ads}, Noting());
  // Three frames without a result: nothing is paid or granted, and the request is already gone, so
  // the rest of the purchase has to live in the callback held by the fake.
  Step(3);
  EXPECT_TRUE(journal.empty());
  EXPECT_EQ(global().money()->Value(), 0);
  EXPECT_FALSE(global().hasBuy());
  ads.Finish();
  // No frame is stepped after Finish, so the whole chain, grant included, runs inside the video's
  // callback.
  EXPECT_EQ(journal, (Journal{"callback, coins 0", "complete, coins 0"}));
  EXPECT_EQ(global().money()->Value(), 300);
  EXPECT_EQ(Bought(), std::make_pair(1, 300));
}

TEST_F(PurchaseTest, TheLastOfTwoRequestsInAFrameIsTheOnePaid) {
  Balances(100, 0);
  Step();
  journal.clear();
  global().ReplaceBuy(static_cast<int>(EBuyType::Gold), 1, {"40", EShopCurrency::Coins}, {});
  // Replaces the first request before any system sees it. Only 30 is paid, so the pop-up sees 70
  // and the grant of 2 makes 72; paying both would leave 33.
  global().ReplaceBuy(static_cast<int>(EBuyType::Gold), 2, {"30", EShopCurrency::Coins}, {});
  Step();
  EXPECT_EQ(global().money()->Value(), 100 - 30 + 2);
  EXPECT_EQ(journal, (Journal{"complete, coins 70"}));
}

TEST_F(PurchaseTest, PlainCheckPaysCoinsOrCrystalsAndRefusesOtherPricesLoudly) {
  Balances(10, 3);
  // Called directly, without a request or a frame. A balance equal to the price is enough, while 3
  // crystals against a price of 4 are refused and stay untouched.
  EXPECT_TRUE(SetCheckSystem({"10", EShopCurrency::Coins}, global()));
  EXPECT_EQ(global().money()->Value(), 0);
  EXPECT_FALSE(SetCheckSystem({"4", EShopCurrency::Prem}, global()));
  EXPECT_EQ(global().premium()->Value(), 3);
  EXPECT_EQ(journal, (Journal{"no money 1"}));
  EXPECT_THROW(SetCheckSystem({"1", EShopCurrency::Ads}, global()), quarnel::Error);
  // Text that is not a plain non-negative number throws instead of counting as free or
  // unaffordable; the last entry does not fit a 32-bit int.
  for (const char* bad : {"", "ten", "5 ", "-3", "99999999999"})
    EXPECT_THROW(SetCheckSystem({bad, EShopCurrency::Coins}, global()), quarnel::Error) << bad;
  EXPECT_EQ(global().money()->Value(), 0);
}

TEST_F(PurchaseTest, CurrencyMirrorsReachTheProgressInTheNextGlobalPass) {
  SaveController& save = SaveController::Instance();
  // Setting up may already have caused writes, so only the difference counts.
  const int writesBefore = cloud.writes;
  global().ReplaceBuy(static_cast<int>(EBuyType::Gold), 250, {"0", EShopCurrency::Coins}, {});
  // Replaces the identical request above, so 250 coins are granted, not 500.
  global().ReplaceBuy(static_cast<int>(EBuyType::Gold), 250, {"0", EShopCurrency::Coins}, {});
  Step();
  EXPECT_EQ(save.GameProgress.money, 0) << "the grant lands after this frame's mirror";
  // MoneySystem now sees the grant made late in the previous frame, copies it to the progress and
  // asks for one cloud write.
  Step();
  EXPECT_EQ(save.GameProgress.money, 250);
  EXPECT_EQ(cloud.writes, writesBefore + 1);
  global().ReplacePremium(12);
  Step();
  EXPECT_EQ(save.GameProgress.prem, 12);
  EXPECT_EQ(cloud.writes, writesBefore + 1) << "crystals ask for no cloud write";
}

TEST_F(PurchaseTest, RequestedStoreWriteWaitsUntilThePaymentIsMirroredAndHappensOnce) {
  Balances(100, 0);
  // Brings the 100 coins into the progress first, so the 40 found later can only come from the
  // purchase.
  Step();
  const std::string key = SaveController::KeyOf<SaveController::Progress>("GameProgress");
  // Reads the preferences anew at each call, so the text can be compared before and after later
  // frames.
  auto stored = [&] { return quarnel::Engine::current().preferences().GetString(key); };
  // A feature asks for a write in the purchase's own callback (a shop change, say).
  global().ReplaceBuy(static_cast<int>(EBuyType::Other), 0, {"60", EShopCurrency::Coins},
                      [] { StoreWrite::Request(); });
  // The first frame pays 60 of 100 coins and its callback requests the write; the second mirrors
  // the remaining 40. The request is still open after both, and the third frame fulfils it.
  // Writing at once would have stored the old 100.
  Step(2);
  EXPECT_TRUE(StoreWrite::requested()) << "not before the payment reached the progress";
  Step();
  EXPECT_FALSE(StoreWrite::requested());
  EXPECT_NE(stored().find("\"money\":40"), std::string::npos) << stored();
  // Changes the balance without a request, so the stored text must keep 40 even after three more
  // frames.
  global().ReplaceMoney(7);
  Step(3);
  EXPECT_NE(stored().find("\"money\":40"), std::string::npos) << "nothing asked for another write";
}
}  // namespace
