#include <gtest/gtest.h>

#include "platform/engine/Preferences.h"
#include "runtime/save/SaveController.h"
#include "runtime/save/SaveJson.h"
#include "runtime/save/SaveRepair.h"
#include "tests/support/EngineHarness.h"

namespace {

using quarnel::LogType;
using WeaponObj = SaveController::WeaponObj;

const std::string kProgress = "SaveController+Progress+GameProgress";
const std::string kLevels = "SaveController+LevelProgress+LvlProgress";
const std::string kShop = "SaveController+ShopProgress+Shop";
const std::string kChest = "SaveController+ChestProgress+Chest";
const std::string kDailies = "SaveController+DailyProgress+Dailies";
const std::string kSettings = "SaveController+PlayerSettings+Settings";

WeaponObj Weapon(int id, int type, int primaryId) {
  WeaponObj w;
  w.id = id;
  w.type = type;
  w.primaryId = primaryId;
  return w;
}

class SaveTest : public ::testing::Test {
 protected:
  void TearDown() override { SaveCatalogue::current() = {}; }
  quarnel::Preferences& store() { return harness_.engine().preferences(); }
  quarnel::testing::EngineHarness harness_;
};

TEST_F(SaveTest, FirstStartWritesTheSpecifiedDefaults) {
  SaveController& save = SaveController::Instance();
  const auto& p = save.GameProgress;
  EXPECT_EQ(p.level, 1);
  EXPECT_TRUE(p.progressSet);
  EXPECT_EQ(*p.charListOpen, std::vector<bool>{true});
  EXPECT_EQ(p.graphicsTier, 2);
  ASSERT_EQ(p.allWeapons->size(), 1u);
  EXPECT_EQ((*p.allWeapons)[0].damage, 10);
  EXPECT_TRUE(save.Settings.musicOn && save.Settings.soundOn);
  EXPECT_EQ(save.LvlProgress.upgradeLvl, 1);
  EXPECT_EQ(save.LvlProgress.lvlNextUpg, -1);
  EXPECT_EQ(&SaveController::Instance(), &save);
  EXPECT_TRUE(harness_.LogOf(LogType::Error).empty());

  SaveController::Save();
  EXPECT_EQ(
      store().GetString(kProgress),
      R"({"allWeapons":[{"damage":10.0,"type":0,"id":0,"level":0,"primaryId":0,"expProgress":0.0,"rarity":0}],)"
      R"("currentChar":0,"equiped":[],"charListOpen":[true],"graphicsTier":2,"exp":0,"level":1,)"
      R"("money":0,"prem":0,"progressSet":true,"stagePassed":0,"lang":"","gdpr":0})");
  EXPECT_EQ(store().GetString(kLevels),
            R"({"bonusCritDmg":0.0,"bonusDmg":0.0,"bonusHealth":0.0,"bonusLootEarn":0.0,"bonusSkill":0.0,)"
            R"("bonusSpeed":0.0,"lvlNextUpg":-1,"upgradeLvl":1})");
  EXPECT_EQ(store().GetString(kSettings), R"({"musicOn":true,"soundOn":true,"dynamicControlls":0})");
  EXPECT_EQ(store().GetString(kShop),
            R"({"bestWeapon":null,"money":null,"dailyProgress":0,"prevDate":"","weapons":null})");
  EXPECT_EQ(store().GetString(kChest), R"({"rand":[]})");
  EXPECT_EQ(store().GetString(kDailies), R"({"prevDate":"","dailies":[],"rewardsTaken":[]})");
}

TEST_F(SaveTest, DamagedProgressGivesFreshProgressKeepsSettingsAndTheText) {
  const std::string damaged = R"({"money":500,"level":7,"progressSet":tru)";
  store().SetString(kProgress, damaged);
  store().SetString(kLevels, R"({"bonusDmg":0.5,"upgradeLvl":4})");
  store().SetString(kSettings, R"({"musicOn":false,"soundOn":true,"dynamicControlls":1})");

  SaveController& save = SaveController::Instance();
  EXPECT_EQ(save.GameProgress.money, 0);
  EXPECT_EQ(save.GameProgress.level, 1);
  EXPECT_TRUE(save.GameProgress.progressSet);
  EXPECT_EQ(save.LvlProgress.upgradeLvl, 1) << "the fresh-progress rule resets the other records too";
  EXPECT_FALSE(save.Settings.musicOn);
  EXPECT_EQ(save.Settings.dynamicControlls, 1);
  const auto errors = harness_.LogOf(LogType::Error);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].message.rfind("error read save GameProgress error ", 0), 0u) << errors[0].message;

  // The damaged text survives the next save and flush, and a restart.
  SaveController::Save();
  ASSERT_TRUE(store().Flush());
  harness_.RestartEngine();
  EXPECT_EQ(store().GetString(kProgress + "#unreadable"), damaged);
  EXPECT_NE(store().GetString(kProgress), damaged);
}

TEST(SaveLoadTest, UnreadableRecordsOfEveryKind) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {kSettings, "not json"},
      {kSettings, R"(["a","list"])"},
      {kSettings, R"({"musicOn":"yes"})"},
      {kSettings, R"({"dynamicControlls":1.5})"},
      {kSettings, R"({"dynamicControlls":99999999999})"},
      {kChest, R"({"rand":[{"weightChances":[1e300]}]})"},
      {kChest, R"({"rand":[{"weightChances":[0.5,"x"]}]})"},
      {kSettings, "{\"musicOn\":false," + std::string(SaveJson::kMaxText, ' ') + "}"},
  };
  for (const auto& [key, text] : cases) {
    quarnel::testing::EngineHarness harness;
    harness.engine().preferences().SetString(key, text);
    SaveController& save = SaveController::Instance();
    EXPECT_TRUE(save.Settings.musicOn) << text.substr(0, 60);
    EXPECT_EQ(save.LvlProgress.bonusDmg, 0) << text.substr(0, 60);
    EXPECT_EQ(harness.LogOf(LogType::Error).size(), 1u) << text.substr(0, 60);
    EXPECT_EQ(harness.engine().preferences().GetString(key + "#unreadable"), text);
  }
}

TEST_F(SaveTest, MissingFieldsKeepTheirDefaults) {
  store().SetString(kSettings, R"({"musicOn":false,"soundOn":false})");
  store().SetString(kProgress, R"({"progressSet":true,"money":42,"lang":null,"unknownField":[1,2]})");
  SaveController& save = SaveController::Instance();
  EXPECT_EQ(save.Settings.dynamicControlls, 0);
  EXPECT_FALSE(save.Settings.soundOn);
  EXPECT_EQ(save.GameProgress.money, 42);
  EXPECT_EQ(save.GameProgress.level, 1);
  EXPECT_EQ(*save.GameProgress.charListOpen, std::vector<bool>{true});
  EXPECT_FALSE(save.GameProgress.lang.has_value());
  EXPECT_TRUE(save.GameProgress.allWeapons->empty()) << "progress was set, so no starting weapon is added";
  EXPECT_TRUE(harness_.LogOf(LogType::Error).empty());
}

TEST_F(SaveTest, RoundTripThroughTheStoreAndAFlushOnPause) {
  {
    SaveController& save = SaveController::Instance();
    auto& p = save.GameProgress;
    p.allWeapons->push_back(Weapon(3, 1, 4));
    p.allWeapons->back().damage = 0.1f;
    p.allWeapons->back().expProgress = 1e-7f;
    *p.equiped = {0, 4};
    *p.charListOpen = {true, true};
    p.currentChar = 1;
    p.money = 1234567;
    p.prem = 3;
    p.lang = "en-US";
    save.LvlProgress.bonusDmg = 0.1;
    save.LvlProgress.lvlNextUpg = 2;
    save.Shop.bestWeapon = ShopComponent::WeaponShop{7, {"1200", EShopCurrency::Coins}, 3, 1, false};
    save.Shop.money = std::make_shared<std::vector<ShopComponent::MoneyShop>>(
        1, ShopComponent::MoneyShop{500, {"1", EShopCurrency::Ads}, nullptr});
    save.Shop.weapons = std::make_shared<std::vector<ShopComponent::WeaponShop>>();
    save.Shop.prevDate = "2026-12-27";
    save.Shop.dailyProgress = 5;
    save.Chest.rand->push_back({std::make_shared<std::vector<float>>(std::vector<float>{0.6f, 0.3f, 0.1f})});
    save.Dailies.dailies->push_back({2, true});
    *save.Dailies.rewardsTaken = {false, true};
    save.Settings.dynamicControlls = 1;
  }
  std::vector<std::string> before;
  SaveController::Instance().VisitSlots(
      [&](std::string_view, const auto& r) { before.push_back(SaveJson::ToText(r)); });
  harness_.Pause(true);  // saves and flushes
  harness_.RestartEngine();

  SaveController& save = SaveController::Instance();
  const auto& p = save.GameProgress;
  ASSERT_EQ(p.allWeapons->size(), 2u);
  EXPECT_EQ((*p.allWeapons)[1].damage, 0.1f);
  EXPECT_EQ((*p.allWeapons)[1].expProgress, 1e-7f);
  EXPECT_EQ((*p.allWeapons)[1].primaryId, 4);
  EXPECT_EQ(*p.equiped, (std::vector<int>{0, 4}));
  EXPECT_EQ(p.lang, "en-US");
  EXPECT_EQ(p.money, 1234567);
  ASSERT_TRUE(save.Shop.bestWeapon.has_value());
  EXPECT_EQ(save.Shop.bestWeapon->price.value, "1200");
  ASSERT_TRUE(save.Shop.money);
  EXPECT_EQ((*save.Shop.money)[0].price.currency, EShopCurrency::Ads);
  EXPECT_EQ((*(*save.Chest.rand)[0].weightChances)[1], 0.3f);
  EXPECT_EQ(save.Dailies.rewardsTaken->size(), 2u);
  std::vector<std::string> after;
  save.VisitSlots([&](std::string_view, const auto& r) { after.push_back(SaveJson::ToText(r)); });
  EXPECT_EQ(after, before);
}

TEST_F(SaveTest, StoredValuesAreRepairedOnLoad) {
  SaveCatalogue::current() = {[](int id) { return id >= 0 && id < 20; }, 3};
  store().SetString(kProgress, R"({"progressSet":true,"currentChar":7,"money":-5,"prem":-1,
      "allWeapons":[{"id":2,"type":0,"primaryId":0},{"id":999,"type":0,"primaryId":1},
                    {"id":3,"type":5,"primaryId":2},{"id":4,"type":1,"primaryId":6}],
      "equiped":[1,6,0,0,0],"charListOpen":null})");
  store().SetString(kShop, R"({"bestWeapon":{"weapon":77},"weapons":[{"weapon":1},{"weapon":50}]})");
  store().SetString(kDailies, R"({"dailies":null})");
  SaveController& save = SaveController::Instance();
  const auto& p = save.GameProgress;
  ASSERT_EQ(p.allWeapons->size(), 2u) << "unknown ids and heroes dropped";
  EXPECT_EQ((*p.allWeapons)[1].id, 4);
  EXPECT_EQ(p.currentChar, 0);
  EXPECT_EQ(p.money, 0);
  EXPECT_EQ(p.prem, 0);
  EXPECT_EQ(*p.equiped, (std::vector<int>{0, 6, 0})) << "bounded by the heroes, keys inside each inventory";
  EXPECT_EQ(*p.charListOpen, std::vector<bool>{true});
  EXPECT_FALSE(save.Shop.bestWeapon.has_value());
  EXPECT_EQ(save.Shop.weapons->size(), 1u);
  EXPECT_TRUE(save.Dailies.dailies && save.Dailies.dailies->empty());
  EXPECT_TRUE(harness_.LogOf(LogType::Error).empty());
  EXPECT_TRUE(harness_.Logged(LogType::Warning, "Save repaired (GameProgress)"));
}

TEST(SaveRepairTest, ListsAreBounded) {
  SaveController::Progress progress;
  progress.allWeapons->resize(SaveRepair::kMaxWeapons + 10);
  progress.charListOpen->resize(500, true);
  SaveController::ChestProgress chest;
  chest.rand->resize(SaveRepair::kMaxItems + 1);
  EXPECT_GT(SaveRepair::Repair(progress, SaveCatalogue{}), 0);
  EXPECT_EQ(progress.allWeapons->size(), SaveRepair::kMaxWeapons);
  EXPECT_EQ(progress.charListOpen->size(), static_cast<std::size_t>(SaveRepair::kMaxHeroes));
  EXPECT_EQ(SaveRepair::Repair(chest), 1);
  EXPECT_EQ(chest.rand->size(), SaveRepair::kMaxItems);
  SaveController::Progress fresh;
  EXPECT_EQ(SaveRepair::Repair(fresh, SaveCatalogue{}), 0) << "defaults need no repair";
}

TEST(IdDictionaryTest, AddUniqueTakesTheSmallestFreeKey) {
  struct Case {
    std::vector<int> keys;
    std::vector<int> stored;
  };
  const Case cases[] = {
      {{0, 0, 0}, {0, 1, 2}}, {{1, 1}, {1, 0}}, {{2, 0, 2, 2}, {2, 0, 1, 3}}, {{-3, -3}, {-3, 0}}};
  for (const Case& c : cases) {
    IdDictionary<WeaponObj> inventory;
    std::vector<WeaponObj> weapons;
    for (std::size_t i = 0; i < c.keys.size(); ++i) {
      weapons.push_back(Weapon(static_cast<int>(i), 0, c.keys[i]));
      EXPECT_EQ(inventory.AddUnique(weapons.back()), c.stored[i]);
      EXPECT_EQ(weapons.back().primaryId, c.stored[i]) << "the key is written back";
      EXPECT_EQ(inventory.at(c.stored[i]).id, static_cast<int>(i));
    }
  }
  IdDictionary<WeaponObj> fromList(std::vector<WeaponObj>{Weapon(5, 0, 0), Weapon(6, 0, 0)});
  EXPECT_EQ(fromList.GetFreeKey(), 2);
  ASSERT_EQ(fromList.ToList().size(), 2u);
  EXPECT_EQ(fromList.ToList()[1].primaryId, 1);
}

}  // namespace
