/*
 * Tests how the menu picks and saves its language, and how the shop's stock and the daily tasks
 * are drawn, restored or renewed by date. Fixtures put small configurations into the engine's
 * resources, fix the device's clock and fill the saved records before any system is initialized,
 * since that is when saved state is restored. The records live in a shared SaveController and
 * outlast the components, so a test can imitate a restart by removing the components and
 * initializing new systems.
 */
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/Feature.h"
#include "data/generated/Global/Global.h"
#include "data/generated/components/GlobalComponents.h"
#include "meta/chests/SCRChests.h"
#include "meta/dailies/DailySystems.h"
#include "meta/dailies/SCRDailyTasks.h"
#include "meta/economy/StoreWrite.h"
#include "meta/inventory/InventorySystems.h"
#include "meta/settings/LanguageSystem.h"
#include "meta/shop/SCRShopConfig.h"
#include "meta/shop/ShopSystem.h"
#include "platform/engine/Device.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Preferences.h"
#include "platform/locale/Localization.h"
#include "runtime/save/SaveController.h"
#include "tests/meta/MetaFixture.h"
#include "tests/meta/RuleCatalogue.h"
#include "tests/meta/SharedRootHeroCatalogue.h"
#include "tests/support/FixtureContent.h"

using quarnel::locale::DeviceLanguage;

TEST(LanguageChoice, SavedCodeElseDeviceEnglishOrRussianElseTheDefault) {
  struct Row {
    std::optional<std::string> saved;
    DeviceLanguage device;
    const char* expected;
  };
  // The first row shows that a saved code wins over a device in another language. A device that is
  // neither English nor Russian gets the third argument, here "de-DE".
  const Row rows[] = {
      {"ru-RU", DeviceLanguage::English, "ru-RU"},       {std::nullopt, DeviceLanguage::English, "en-US"},
      {std::nullopt, DeviceLanguage::Russian, "ru-RU"},  {std::nullopt, DeviceLanguage::Other, "de-DE"},
      {std::string(), DeviceLanguage::Russian, "ru-RU"},
  };
  for (const Row& row : rows)
    EXPECT_EQ(StartLanguage(row.saved, row.device, "de-DE"), row.expected) << row.saved.value_or("none");
}

namespace {
class LanguageSystemTest : public MetaFixture {};

// First weapon ids 0 and 100 match the ids that RuleCatalogue gives its two heroes.
struct Heroes final : SharedRootHeroCatalogue {
  int HeroCount() const override { return 2; }
  int FirstWeaponId(int hero) const override { return hero * 100; }
};

class ShopSystemTest : public MetaFixture {
 protected:
  quarnel::testing::FixtureContent content{&h.engine().resources()};

  ShopSystemTest() {
    content.Put(RuleCatalogue());
    auto chests = std::make_shared<SCRChests>();
    chests->chests.resize(3);
    // Only the third chest gets a price, which the tests look for at index 2 of the stock.
    chests->chests[2].price = {"90", EShopCurrency::Prem};
    content.Put(chests);
    auto config = std::make_shared<SCRShopConfig>();
    // Each list names one weapon of hero 0 and one of hero 1, told apart by the hundreds. With
    // hero 1 closed, only 2, 0 and 1 may be offered.
    config->bestOffer = {2, 102};
    config->simpleWeapons = {0, 100};
    config->rareWeapons = {1, 101};
    config->moneys = {{500, {"10", EShopCurrency::Prem}, ""}};
    config->prems = {{20, {"", EShopCurrency::Ads}, ""}};
    config->prices = {ShopPrice{"400"}, ShopPrice{"1200"}, ShopPrice{"80", EShopCurrency::Prem}};
    content.Put(config);
    WeaponsEquipComponent::SetHeroCatalogue(&heroes);
    // This is midnight UTC, the first second of the day, so whole days added to it land exactly on
    // later dates.
    h.engine().device().SetUtcClock([] { return std::time_t{1798329600}; });  // 2026-12-27
    // One weapon, equipped, and one opened character: the player owns hero 0 only.
    auto& progress = SaveController::Instance().GameProgress;
    *progress.allWeapons = {SaveControllerRecords::WeaponObj{}};
    *progress.equiped = {0};
    *progress.charListOpen = {true};
    // The controller is shared between tests, so a stock saved by an earlier one is dropped.
    SaveController::Instance().Shop = {};
    global().SetChoosenHero(0);
  }
  // The catalogue is a member, so the pointer to it is withdrawn before it is destroyed.
  ~ShopSystemTest() override { WeaponsEquipComponent::SetHeroCatalogue(nullptr); }
  // Called from the test body and not from the constructor, so a test can fill the saved shop
  // record before ShopSystem restores it.
  void Start() {
    global_->Add(std::make_shared<EquipWeaponsSystem>(contexts()));
    global_->Add(std::make_shared<ShopSystem>(contexts(), services()));
    RunTrees();
    Step();
  }
  Heroes heroes;
};
}  // namespace

TEST_F(LanguageSystemTest, RestoresTheSavedLanguageAndRecordsEveryChange) {
  auto& progress = SaveController::Instance().GameProgress;
  progress.lang = "ru-RU";
  // The table must know both languages before the system starts, or the saved code could not be
  // selected.
  quarnel::locale::Localization::Shared().Load(
      R"({"languages": [{"code": "en-US", "name": "English", "texts": {}},)"
      R"( {"code": "ru-RU", "name": "Russian", "texts": {}}]})");
  clean->Add(std::make_shared<LanguageSystem>(contexts(), services()));
  RunTrees();
  Step();
  auto& table = quarnel::locale::Localization::Shared();
  EXPECT_EQ(table.CurrentLanguage().code, "ru-RU");
  // No frame is stepped after this call, so the change has to reach the progress immediately.
  table.ChangeLanguage("en-US");
  EXPECT_EQ(progress.lang, "en-US");
}

// The device is the one of the engine the system is handed, not whichever engine is current.
TEST_F(LanguageSystemTest, WithoutASavedLanguageStartsInTheLanguageOfTheDeviceItIsHanded) {
  SaveController::Instance().GameProgress.lang.reset();
  auto& table = quarnel::locale::Localization::Shared();
  table.Load(R"({"languages": [{"code": "en-US", "name": "English", "texts": {}},)"
             R"( {"code": "ru-RU", "name": "Russian", "texts": {}}]})");
  h.engine().device().SetSystemLanguage("ru-RU");
  // Taken before the second harness exists, so it points at the first engine, whose device speaks
  // Russian.
  Services& handed = services();
  quarnel::testing::EngineHarness other;  // the current engine from here on, its device in English
  other.engine().device().SetSystemLanguage("en-US");
  LanguageSystem system(contexts(), handed);
  system.Initialize();
  EXPECT_EQ(table.CurrentLanguage().code, "ru-RU");
  // This system is in none of the fixture's trees, so their deactivation would not reach it and
  // the test ends it by hand.
  system.TearDown();
}

TEST_F(ShopSystemTest, FirstStartDrawsAStockOfOpenedHeroesAndRecordsIt) {
  Start();
  const ShopComponent& shop = *global().shop();
  EXPECT_EQ(shop.timePrev, "2026-12-27");
  EXPECT_EQ(shop.purchasedFree, 5);
  // Hero 0 has just three weapons in the catalogue, so six offers must contain repeats; the stock
  // is filled up, not cut to the distinct weapons.
  ASSERT_EQ(shop.weapons->size(), 6u);
  for (const auto& offer : *shop.weapons) EXPECT_EQ(offer.type, 0) << "hero 1 is not opened";
  ASSERT_EQ(shop.lootBox->size(), 3u);
  EXPECT_EQ((*shop.lootBox)[2].price.value, "90");
  EXPECT_EQ(shop.premiums->size(), 1u);
  const auto& record = SaveController::Instance().Shop;
  EXPECT_EQ(record.prevDate, "2026-12-27");
  ASSERT_TRUE(record.bestWeapon);
  // The best offer is drawn from 2 and 102, and 102 belongs to the closed hero, so the result is
  // certain despite the draw.
  EXPECT_EQ(record.bestWeapon->weapon, 2);
  // Written in the first frame, onto the file: a new store over it reads the stock's day.
  EXPECT_FALSE(StoreWrite::requested());
  // A second store opened on the same file sees only what was really written, not values still
  // held in the engine's memory.
  const quarnel::Preferences file(h.engine().preferences().file());
  EXPECT_NE(file.GetString(SaveController::KeyOf<SaveController::ShopProgress>("Shop")).find("2026-12-27"),
            std::string::npos);
}

TEST_F(ShopSystemTest, SameDayRestoresTheStockAndANewDayRestocks) {
  auto& record = SaveController::Instance().Shop;
  // The saved day equals the device's day, so this record must come back as it is. Its values
  // differ from a fresh stock: 2 free chests instead of 5, one weapon instead of six, and a best
  // offer already bought.
  record.prevDate = "2026-12-27";
  record.dailyProgress = 2;
  record.bestWeapon = ShopComponent::WeaponShop{0, {"400"}, 0, 0, true};
  record.weapons = std::make_shared<std::vector<ShopComponent::WeaponShop>>(
      1, ShopComponent::WeaponShop{1, {"1200"}, 0, 0, true});
  record.money = std::make_shared<std::vector<ShopComponent::MoneyShop>>();
  Start();
  EXPECT_EQ(global().shop()->purchasedFree, 2);
  EXPECT_TRUE(global().shop()->bestOffer.purchased);
  EXPECT_EQ(global().shop()->weapons->size(), 1u);
  // The configuration has one crystal pack, so an empty list shows that the restored stock was not
  // topped up from it.
  EXPECT_TRUE(global().shop()->premiums->empty());

  // Moves the saved day back instead of the clock forward; to the shop both mean that a day has
  // passed.
  record.prevDate = "2026-12-26";
  // Without this the restored stock would still be on the context when the next system starts.
  global().RemoveShop();
  ShopSystem next(contexts(), services());
  next.Initialize();
  EXPECT_EQ(global().shop()->purchasedFree, 5);
  EXPECT_EQ(global().shop()->weapons->size(), 6u);
  EXPECT_FALSE(global().shop()->bestOffer.purchased);
}

namespace {
// Replays application starts on different dates over the same saved records. Only
// EquipWeaponsSystem runs in the trees; the shop and daily systems are created anew by each
// StartOn.
class ClockMoveTest : public ShopSystemTest {
 protected:
  ClockMoveTest() {
    auto daily = std::make_shared<SCRDailyTasks>();
    // One task and one reward, matching the single entries that SaveAProgressedDay stores.
    daily->tasks = {{10, 0, "kill", 20}};
    daily->rewards = {{20, 0, ""}};
    content.Put(daily);
    global_->Add(std::make_shared<EquipWeaponsSystem>(contexts()));
    RunTrees();
    Step();
  }

  // A day into the stock (two of the five free chests left, the best offer bought) and the tasks (3 kills).
  static void SaveAProgressedDay(const std::string& date) {
    auto& shop = SaveController::Instance().Shop;
    // Clears what the previous row recorded, so no field of its stock survives into this one.
    shop = {};
    shop.prevDate = date;
    shop.dailyProgress = 2;
    shop.bestWeapon = ShopComponent::WeaponShop{0, {"400"}, 0, 0, true};
    shop.weapons = std::make_shared<std::vector<ShopComponent::WeaponShop>>(
        1, ShopComponent::WeaponShop{1, {"1200"}, 0, 0, true});
    auto& dailies = SaveController::Instance().Dailies;
    dailies.prevDate = date;
    dailies.dailies = std::make_shared<std::vector<DailyObj>>(1, DailyObj{3, false});
    dailies.rewardsTaken = std::make_shared<std::vector<bool>>(1, false);
  }

  // The application starts `days` after 2026-12-27 and records what it restored or drew.
  void StartOn(int days) {
    // An offset of -1 gives 2026-12-26 and 5 gives 2027-01-01. The sum is computed in int before
    // it becomes a time; with 32 bits that holds up to 4041 days.
    h.engine().device().SetUtcClock([days] { return std::time_t{1798329600 + days * 86400}; });
    // Removes the restored components but leaves the saved records, as ending and restarting the
    // application would.
    if (global().hasShop()) global().RemoveShop();
    if (global().hasDailyTask()) global().RemoveDailyTask();
    // A separate tree lets each start initialize fresh systems, execute them once so that the
    // result is recorded, and tear them down before the next start.
    Feature start;
    start.Add(std::make_shared<ShopSystem>(contexts(), services()));
    start.Add(std::make_shared<DailyTaskSystem>(contexts(), services()));
    start.Add(std::make_shared<DailySaveSystem>(contexts()));
    start.Initialize();
    start.Execute();
    start.TearDown();
  }
};
}  // namespace

TEST_F(ClockMoveTest, TheStockAndTheDailiesRenewOnlyWhenTheDateMovesForward) {
  struct Row {
    const char* name;
    const char* saved;
    std::vector<int> starts;  // days after 2026-12-27, in order
    const char* renewedOn;    // the date of the fresh day, or null when the saved day is kept
  };
  // In the fourth row the clock goes to the 26th and back to the 27th. If the first start had
  // saved the earlier date, the second would look like a new day and give the free chests again;
  // keeping the 27th prevents that. Dates that cannot be read, such as 30 February, count as no
  // saved day and lead to a fresh one.
  const Row rows[] = {
      {"same day", "2026-12-27", {0}, nullptr},
      {"next day", "2026-12-27", {1}, "2026-12-28"},
      {"back one day", "2026-12-27", {-1}, nullptr},
      {"back, then forward to the saved day", "2026-12-27", {-1, 0}, nullptr},
      {"forward two days", "2026-12-27", {2}, "2026-12-29"},
      {"across a year", "2026-12-31", {5}, "2027-01-01"},
      {"empty saved date (a new player)", "", {0}, "2026-12-27"},
      {"malformed saved date", "27.12.2026", {0}, "2026-12-27"},
      {"impossible saved date", "2026-02-30", {0}, "2026-12-27"},
  };
  for (const Row& row : rows) {
    SaveAProgressedDay(row.saved);
    // All starts of a row share one saved record, so a later start sees what the earlier one
    // recorded; only the state after the last is checked.
    for (int days : row.starts) StartOn(days);
    const ShopComponent& shop = *global().shop();
    const DailyTaskComponent& daily = *global().dailyTask();
    // The shop and the tasks are checked together because both must reach the same decision:
    // renewed with five free chests and no kills, or kept with two chests and three kills.
    if (row.renewedOn) {
      EXPECT_EQ(shop.timePrev, row.renewedOn) << row.name;
      EXPECT_EQ(shop.purchasedFree, 5) << row.name;
      EXPECT_EQ(shop.weapons->size(), 6u) << row.name;
      EXPECT_EQ(daily.prevDate, row.renewedOn) << row.name;
      EXPECT_EQ((*daily.dailies)[0].value, 0) << row.name;
    } else {
      EXPECT_EQ(shop.timePrev, row.saved) << row.name;
      EXPECT_EQ(shop.purchasedFree, 2) << row.name << ": no free chests again";
      EXPECT_TRUE(shop.bestOffer.purchased) << row.name;
      EXPECT_EQ(shop.weapons->size(), 1u) << row.name;
      EXPECT_EQ(daily.prevDate, row.saved) << row.name;
      EXPECT_EQ((*daily.dailies)[0].value, 3) << row.name << ": the day's progress is kept";
    }
    // Holds in both branches: a kept day must be saved under its old date, not under the device's.
    EXPECT_EQ(SaveController::Instance().Shop.prevDate, shop.timePrev) << row.name << ": recorded";
    EXPECT_EQ(SaveController::Instance().Dailies.prevDate, daily.prevDate) << row.name << ": recorded";
  }
}
