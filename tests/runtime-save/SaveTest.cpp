/*
 * Puts record texts into the preferences store, starts the save controller over them, and checks
 * the values it holds, what it logs, which backups it keeps and what it writes back. The records
 * are read when Instance() first runs after an engine start, so a test stores its texts before
 * that call and uses RestartEngine to have them read again. References taken from the controller
 * are not used across a restart. The last tests call the list repair and the inventory dictionary
 * directly, without an engine.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "data/generated/components/GlobalComponents.h"
#include "data/values/ProgressLimits.h"
#include "platform/engine/Preferences.h"
#include "runtime/save/SaveBackups.h"
#include "runtime/save/SaveController.h"
#include "runtime/save/SaveJson.h"
#include "runtime/save/SaveRepair.h"
#include "tests/support/EngineHarness.h"

namespace {

using quarnel::LogType;
using WeaponObj = SaveController::WeaponObj;

// The store keys of the six records. Tests both plant texts under them and compare what a save
// wrote there, so they have to match the keys the controller uses.
const std::string kProgress = "SaveController+Progress+GameProgress";
const std::string kLevels = "SaveController+LevelProgress+LvlProgress";
const std::string kShop = "SaveController+ShopProgress+Shop";
const std::string kChest = "SaveController+ChestProgress+Chest";
const std::string kDailies = "SaveController+DailyProgress+Dailies";
const std::string kSettings = "SaveController+PlayerSettings+Settings";

// Sets just the three fields the tests tell weapons apart by; the others keep their defaults.
WeaponObj Weapon(int id, int type, int primaryId) {
  WeaponObj w;
  w.id = id;
  w.type = type;
  w.primaryId = primaryId;
  return w;
}

// GoogleTest builds a new fixture for each test, so each one starts with its own harness and no
// test sees the store or log of another.
class SaveTest : public ::testing::Test {
 protected:
  // The catalogue is reached through a static function and outlives the harness. Without this
  // reset, the limits set in StoredValuesAreRepairedOnLoad would also apply to the tests that run
  // after it.
  void TearDown() override { SaveCatalogue::current() = {}; }
  // Asks the harness for the store on each call, so that a test does not carry a reference over
  // RestartEngine.
  quarnel::Preferences& store() { return harness_.engine().preferences(); }
  quarnel::testing::EngineHarness harness_;
};

// Nothing is stored here, so the values come from the defaults and the new-player setup, which
// adds one weapon and sets progressSet.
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

  // The texts are compared whole, so they pin member names, their order and the number format,
  // such as 10.0 for a float and 0 for an int. A renamed member would no longer match the saves
  // players already have.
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
  // The offer that is not there and the two list pointers that are null are written as null. The
  // chest and daily lists below exist but are empty, so they are written as [].
  EXPECT_EQ(store().GetString(kShop),
            R"({"bestWeapon":null,"money":null,"dailyProgress":0,"prevDate":"","weapons":null})");
  EXPECT_EQ(store().GetString(kChest), R"({"rand":[]})");
  EXPECT_EQ(store().GetString(kDailies), R"({"prevDate":"","dailies":[],"rewardsTaken":[]})");
}

TEST_F(SaveTest, UnreadableProgressIsBackedUpAndTheOtherRecordsStay) {
  // The text breaks off inside the word true, so the whole record is refused: money 500 and level
  // 7 are not picked out of it, and the checks below expect 0 and 1.
  const std::string damaged = R"({"money":500,"level":7,"progressSet":tru)";
  store().SetString(kProgress, damaged);
  store().SetString(kLevels, R"({"bonusDmg":0.5,"upgradeLvl":4})");
  store().SetString(kShop, R"({"dailyProgress":3,"prevDate":"2026-12-26"})");
  store().SetString(kChest, R"({"rand":[{"weightChances":[0.25,0.75]}]})");
  store().SetString(kDailies, R"({"prevDate":"2026-12-26","dailies":[{"value":2,"taken":true}]})");
  store().SetString(kSettings, R"({"musicOn":false,"soundOn":true,"dynamicControlls":1})");

  {
    // The inner block ends the life of this reference before the engine restarts further down.
    SaveController& save = SaveController::Instance();
    EXPECT_EQ(save.GameProgress.money, 0);
    EXPECT_EQ(save.GameProgress.level, 1);
    EXPECT_TRUE(save.GameProgress.progressSet);
    ASSERT_EQ(save.GameProgress.allWeapons->size(), 1u) << "the starting weapon";
    // An unreadable progress does not count as a new player. With no progress at all the level
    // record would go back to 1, as the next test shows.
    EXPECT_EQ(save.LvlProgress.upgradeLvl, 4);
    EXPECT_EQ(save.LvlProgress.bonusDmg, 0.5);
    EXPECT_EQ(save.Shop.dailyProgress, 3);
    // 0.25 and 0.75 have exact binary forms, so plain equality works for the float.
    EXPECT_EQ((*(*save.Chest.rand)[0].weightChances)[1], 0.75f);
    EXPECT_EQ(save.Dailies.dailies->size(), 1u);
    EXPECT_FALSE(save.Settings.musicOn);
    const auto errors = harness_.LogOf(LogType::Error);
    ASSERT_EQ(errors.size(), 1u);
    // rfind with start position 0 can match only at the beginning, so this is a prefix test. The
    // rest of the message, which describes the parse error, is left open.
    EXPECT_EQ(errors[0].message.rfind("error read save GameProgress error ", 0), 0u) << errors[0].message;
    for (const std::string& key : {kLevels, kShop, kChest, kDailies, kSettings})
      EXPECT_TRUE(SaveBackups::List(store(), key).empty()) << key << " was readable and stays as it is";
  }

  // The damaged text survives the next save and flush, and a restart, which finds a readable progress.
  SaveController::Save();
  ASSERT_TRUE(store().Flush());
  harness_.RestartEngine();
  const auto backups = SaveBackups::List(store(), kProgress);
  ASSERT_EQ(backups.size(), 1u);
  EXPECT_EQ(store().GetString(backups[0]), damaged);
  // This call loads the progress written by the save above. It is readable now, so the backup
  // count checked next stays at 1.
  EXPECT_EQ(SaveController::Instance().LvlProgress.upgradeLvl, 4);
  EXPECT_EQ(SaveBackups::List(store(), kProgress).size(), 1u);
}

// The missing progress makes this a new player: the level record is reset although it could be
// read, while the settings are taken over. What is reset is copied to a backup first, so the
// stored 4 is not lost.
TEST_F(SaveTest, ANewPlayerStartsAfreshAndReadableLeftoversAreKept) {
  const std::string levels = R"({"bonusDmg":0.5,"upgradeLvl":4})";
  store().SetString(kLevels, levels);
  store().SetString(kSettings, R"({"musicOn":false})");
  SaveController& save = SaveController::Instance();
  EXPECT_EQ(save.LvlProgress.upgradeLvl, 1) << "no GameProgress: a new player";
  EXPECT_FALSE(save.Settings.musicOn);
  const auto backups = SaveBackups::List(store(), kLevels);
  ASSERT_EQ(backups.size(), 1u);
  EXPECT_EQ(store().GetString(backups[0]), levels);
  // Settings were used as stored rather than reset, so there is no replaced text to back up.
  EXPECT_TRUE(SaveBackups::List(store(), kSettings).empty());
  EXPECT_TRUE(SaveBackups::List(store(), kShop).empty()) << "nothing stored, nothing to keep";
}

// Two rounds more than the limit make the oldest backups drop out twice, which shows both the
// growth up to the limit and the replacement after it.
TEST_F(SaveTest, EveryDamageGetsItsOwnBackupAndTheNewestAreKept) {
  std::vector<std::string> damaged;
  for (std::size_t i = 0; i < SaveBackups::kMaxPerKey + 2; ++i) {
    // The object is never closed, which makes the text unreadable, and the number makes each text
    // different, so that the order of the backups can be checked.
    damaged.push_back(R"({"musicOn":)" + std::to_string(i));  // two or more within one second
    store().SetString(kSettings, damaged.back());
    SaveController::Instance();
    SaveController::Save();
    ASSERT_TRUE(store().Flush());
    harness_.RestartEngine();
    const auto backups = SaveBackups::List(store(), kSettings);
    ASSERT_EQ(backups.size(), std::min(i + 1, SaveBackups::kMaxPerKey));
    // Backups are listed from oldest to newest. If the limit were 3, then after five damaged texts
    // the size difference is 5 - 3 = 2, and the backups must be damaged[2], damaged[3] and
    // damaged[4].
    for (std::size_t k = 0; k < backups.size(); ++k)
      EXPECT_EQ(store().GetString(backups[k]), damaged[damaged.size() - backups.size() + k]);
  }
}

// A newer version may add members: the record is read without them, and its text is kept once (not again
// on every start), so that going back to the newer version loses nothing.
TEST_F(SaveTest, ANewerSaveIsReadAndItsUnknownMembersAreKept) {
  // Unknown members stand at two depths, season in the record itself and glow inside a weapon, and
  // neither may stop the known members from being read.
  const std::string newer = R"({"money":500,"level":7,"progressSet":true,"season":{"pass":3},)"
                            R"("allWeapons":[{"damage":12.5,"id":2,"primaryId":4,"glow":"blue"}]})";
  // The second start finds the same text again. A single backup at the end shows that a text
  // already kept is not copied a second time.
  for (int start = 0; start < 2; ++start) {
    store().SetString(kProgress, newer);
    SaveController& save = SaveController::Instance();
    EXPECT_EQ(save.GameProgress.money, 500);
    EXPECT_EQ(save.GameProgress.level, 7);
    ASSERT_EQ(save.GameProgress.allWeapons->size(), 1u);
    EXPECT_EQ(save.GameProgress.allWeapons->at(0).damage, 12.5f);
    EXPECT_EQ(save.GameProgress.allWeapons->at(0).primaryId, 4);
    EXPECT_TRUE(harness_.LogOf(LogType::Error).empty());
    SaveController::Save();
    ASSERT_TRUE(store().Flush());
    harness_.RestartEngine();
  }
  const auto backups = SaveBackups::List(store(), kProgress);
  ASSERT_EQ(backups.size(), 1u);
  EXPECT_EQ(store().GetString(backups[0]), newer);
  // The save has rewritten the record without season, which leaves the backup as the place where
  // that member still exists.
  EXPECT_EQ(store().GetString(kProgress).find("season"), std::string::npos);
}

// Uses no fixture because each case needs its own engine: the checks count errors and backups from
// zero.
TEST(SaveLoadTest, UnreadableRecordsOfEveryKind) {
  // Besides broken syntax and wrong types, the cases hold 1.5 for an integer, 99999999999, which
  // is beyond a 32-bit int, a member given twice, 100000 nested lists, 1e300, which is beyond a
  // float, and a text longer than kMaxText. The lower-case "nan" is refused too, as the accepted
  // spelling is "NaN".
  const std::vector<std::pair<std::string, std::string>> cases = {
      {kSettings, "not json"},
      {kSettings, R"(["a","list"])"},
      {kSettings, R"({"musicOn":"yes"})"},
      {kSettings, R"({"dynamicControlls":1.5})"},
      {kSettings, R"({"dynamicControlls":99999999999})"},
      {kSettings, R"({"musicOn":false,"musicOn":true})"},
      {kSettings, std::string(100000, '[') + std::string(100000, ']')},
      {kChest, R"({"rand":[{"weightChances":[1e300]}]})"},
      {kChest, R"({"rand":[{"weightChances":[0.5,"x"]}]})"},
      {kChest, R"({"rand":[{"weightChances":["nan"]}]})"},
      {kSettings, "{\"musicOn\":false," + std::string(SaveJson::kMaxText, ' ') + "}"},
  };
  for (const auto& [key, text] : cases) {
    quarnel::testing::EngineHarness harness;
    harness.engine().preferences().SetString(key, text);
    SaveController& save = SaveController::Instance();
    // The default is true, so a record that gave false before its error, as the duplicate and the
    // overlong case do, must leave nothing of itself behind.
    EXPECT_TRUE(save.Settings.musicOn) << text.substr(0, 60);
    EXPECT_EQ(save.LvlProgress.bonusDmg, 0) << text.substr(0, 60);
    // No progress is stored in these cases either, and a record that is simply absent logs no
    // error, so the one line belongs to the damaged text.
    EXPECT_EQ(harness.LogOf(LogType::Error).size(), 1u) << text.substr(0, 60);
    const auto backups = SaveBackups::List(harness.engine().preferences(), key);
    ASSERT_EQ(backups.size(), 1u) << text.substr(0, 60);
    EXPECT_EQ(harness.engine().preferences().GetString(backups[0]), text);
  }
}

// JSON has no number form for infinity or NaN, so they are written as strings and must be turned
// back into the same values on load.
TEST_F(SaveTest, NonFiniteNumbersReadBackExactly) {
  constexpr float inf = std::numeric_limits<float>::infinity();
  {
    SaveController& save = SaveController::Instance();
    // front() relies on the starting weapon that a first start adds.
    save.GameProgress.allWeapons->front().damage = -inf;
    save.GameProgress.allWeapons->front().expProgress = std::numeric_limits<float>::quiet_NaN();
    save.LvlProgress.bonusDmg = std::numeric_limits<double>::quiet_NaN();
    save.LvlProgress.bonusSkill = std::numeric_limits<double>::infinity();
    save.Chest.rand->push_back({std::make_shared<std::vector<float>>(std::vector<float>{inf, 0.5f})});
  }
  // Pausing saves and flushes, so no explicit Save() is needed before the restart.
  harness_.Pause(true);
  EXPECT_NE(store().GetString(kLevels).find(R"("bonusDmg":"NaN")"), std::string::npos);
  harness_.RestartEngine();
  SaveController& save = SaveController::Instance();
  EXPECT_TRUE(harness_.LogOf(LogType::Error).empty());
  EXPECT_EQ(save.GameProgress.allWeapons->front().damage, -inf);
  // NaN compares unequal to itself, so it needs isnan, whereas infinities can be compared
  // directly.
  EXPECT_TRUE(std::isnan(save.GameProgress.allWeapons->front().expProgress));
  EXPECT_TRUE(std::isnan(save.LvlProgress.bonusDmg));
  EXPECT_EQ(save.LvlProgress.bonusSkill, std::numeric_limits<double>::infinity());
  EXPECT_EQ(*(*save.Chest.rand)[0].weightChances, (std::vector<float>{inf, 0.5f}));
  // Reading such a value is neither an error nor a repair, so no copy of the text is made.
  EXPECT_TRUE(SaveBackups::List(store(), kLevels).empty());
}

// A member that is absent keeps its default, here level 1 and dynamicControlls 0. An explicit null
// differs from that: it leaves lang without a value. The unknown list is skipped without an error.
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

// Fills the records with values that differ from the defaults, since a field that was not written
// at all would otherwise still compare equal after the restart.
TEST_F(SaveTest, RoundTripThroughTheStoreAndAFlushOnPause) {
  {
    SaveController& save = SaveController::Instance();
    auto& p = save.GameProgress;
    p.allWeapons->push_back(Weapon(3, 1, 4));
    // 0.1f and 1e-7f have no exact binary form, so they come back equal only if enough digits are
    // written.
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
    // An empty list rather than a null pointer: the two are written differently, and the text
    // comparison at the end would notice if one became the other.
    save.Shop.weapons = std::make_shared<std::vector<ShopComponent::WeaponShop>>();
    save.Shop.prevDate = "2026-12-27";
    save.Shop.dailyProgress = 5;
    save.Chest.rand->push_back({std::make_shared<std::vector<float>>(std::vector<float>{0.6f, 0.3f, 0.1f})});
    save.Dailies.dailies->push_back({2, true});
    *save.Dailies.rewardsTaken = {false, true};
    save.Settings.dynamicControlls = 1;
  }
  // Taken before the pause. Comparing these texts with those after the restart covers the fields
  // that have no check of their own, such as the shop date and its null list.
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
  // This content knows the weapon ids 0 to 19 and three heroes, so hero indexes 0 to 2 are valid.
  SaveCatalogue::current() = {[](int id) { return id >= 0 && id < 20; }, 3};
  // Weapon 3 belongs to hero 5 and is dropped; currentChar 7 becomes 0. The list equiped is cut
  // from five entries to three. Key 1 of hero 0 names weapon 999, which the content lacks, and
  // becomes 0; key 6 of hero 1 names weapon 4 and stays; hero 2 owns nothing and has 0.
  store().SetString(kProgress, R"({"progressSet":true,"currentChar":7,"money":-5,"prem":-1,
      "allWeapons":[{"id":2,"type":0,"primaryId":0},{"id":999,"type":0,"primaryId":1},
                    {"id":3,"type":5,"primaryId":2},{"id":4,"type":1,"primaryId":6}],
      "equiped":[1,6,0,0,0],"charListOpen":null})");
  const std::string progress = store().GetString(kProgress);
  // Weapons 77 and 50 are outside 0 to 19. The best offer is emptied, and the list keeps only the
  // offer for weapon 1.
  const std::string shop = R"({"bestWeapon":{"weapon":77},"weapons":[{"weapon":1},{"weapon":50}]})";
  store().SetString(kShop, shop);
  // Replacing a null list by an empty one counts as a repair, so this text is expected among the
  // backups as well.
  store().SetString(kDailies, R"({"dailies":null})");
  store().SetString(kChest, R"({"rand":[]})");
  SaveController& save = SaveController::Instance();
  // The texts as they were stored are kept before the repaired records can be written over them.
  const std::pair<std::string, std::string> originals[] = {
      {kProgress, progress}, {kShop, shop}, {kDailies, R"({"dailies":null})"}};
  for (const auto& [key, text] : originals) {
    const auto backups = SaveBackups::List(store(), key);
    ASSERT_EQ(backups.size(), 1u) << key;
    EXPECT_EQ(store().GetString(backups[0]), text) << key;
  }
  EXPECT_TRUE(SaveBackups::List(store(), kChest).empty()) << "nothing to repair, nothing kept";
  const auto& p = save.GameProgress;
  ASSERT_EQ(p.allWeapons->size(), 3u) << "weapons of unknown heroes dropped";
  EXPECT_EQ((*p.allWeapons)[1].id, 999) << "a weapon of an unknown id is kept";
  EXPECT_EQ((*p.allWeapons)[1].primaryId, 1);
  EXPECT_EQ((*p.allWeapons)[2].id, 4);
  EXPECT_EQ(p.currentChar, 0);
  EXPECT_EQ(p.money, 0);
  EXPECT_EQ(p.prem, 0);
  EXPECT_EQ(*p.equiped, (std::vector<int>{0, 6, 0})) << "bounded by the heroes, keys inside each inventory";
  EXPECT_EQ(*p.charListOpen, std::vector<bool>{true});
  EXPECT_FALSE(save.Shop.bestWeapon.has_value());
  EXPECT_EQ(save.Shop.weapons->size(), 1u);
  EXPECT_TRUE(save.Dailies.dailies && save.Dailies.dailies->empty());
  // Repairs are reported as warnings; errors are for records that could not be read.
  EXPECT_TRUE(harness_.LogOf(LogType::Error).empty());
  EXPECT_TRUE(harness_.Logged(LogType::Warning, "Save repaired (GameProgress)"));

  // Written and read again, the weapon the content lacks is still the player's.
  SaveController::Save();
  ASSERT_TRUE(store().Flush());
  harness_.RestartEngine();
  const auto& reread = *SaveController::Instance().GameProgress.allWeapons;
  ASSERT_EQ(reread.size(), 3u);
  EXPECT_EQ(reread[1].id, 999);
  EXPECT_EQ(reread[1].primaryId, 1);
}

// Stored numbers the game's formulas cannot compute, and a text that is not UTF-8.
struct StoreCase {
  // Becomes the last part of the test's name, so it must be unique and made of letters, digits or
  // underscores, as GoogleTest requires.
  const char* name;
  // Points to one of the key constants above. The test compares this address with &kProgress, so a
  // copy of the string would not do.
  const std::string* key;
  std::string text;
  const char* logged;  // the one log line that names the record and the field
  // Reads the one field the case is about, so that a single test body serves all cases.
  int (*value)(const SaveController&);
  int expected;
};

// Inherits the fixture, so every case runs with its own harness and store.
class StoredOutOfRangeTest : public SaveTest, public ::testing::WithParamInterface<StoreCase> {};

int Level(const SaveController& s) {
  return s.GameProgress.level;
}
int Exp(const SaveController& s) {
  return s.GameProgress.exp;
}
int Money(const SaveController& s) {
  return s.GameProgress.money;
}
int Prem(const SaveController& s) {
  return s.GameProgress.prem;
}
// Needs a weapon in the list; front() on an empty one is undefined.
int FirstWeaponLevel(const SaveController& s) {
  return s.GameProgress.allWeapons->front().level;
}
int UpgradeLvl(const SaveController& s) {
  return s.LvlProgress.upgradeLvl;
}
// Gives -1 when the list is null or empty. No case expects that value, so a lost offer fails the
// comparison instead of reading through a null pointer.
int OfferLevel(const SaveController& s) {
  return s.Shop.weapons && !s.Shop.weapons->empty() ? s.Shop.weapons->front().level : -1;
}

// Counts log lines of the three types, not occurrences: the comparison adds 1 for a line that
// contains the text, even if it contains it twice.
std::size_t LinesWith(const quarnel::testing::EngineHarness& harness, const std::string& text) {
  std::size_t count = 0;
  for (LogType type : {LogType::Log, LogType::Warning, LogType::Error})
    for (const auto& line : harness.LogOf(type)) count += line.message.find(text) != std::string::npos;
  return count;
}

TEST_P(StoredOutOfRangeTest, IsRefusedOrSetToTheLastLevelKeptAndLaterSavesSucceed) {
  const StoreCase& c = GetParam();
  // Without this the level record would be reset as for a new player, and the expected 1 would say
  // nothing about the repair. Cases about the progress itself bring their own text.
  if (c.key != &kProgress) store().SetString(kProgress, R"({"progressSet":true})");  // not a new player
  store().SetString(*c.key, c.text);
  EXPECT_EQ(c.value(SaveController::Instance()), c.expected);
  EXPECT_EQ(LinesWith(harness_, c.logged), 1u) << c.logged;
  const auto backups = SaveBackups::List(store(), *c.key);
  ASSERT_EQ(backups.size(), 1u);
  EXPECT_EQ(store().GetString(backups[0]), c.text) << "the stored text is kept";

  // Saved and read again by a new save object over the same store: the value stays, nothing to repair.
  EXPECT_NO_THROW(SaveController::Save());
  harness_.Pause(true);
  harness_.RestartEngine();
  // Removes the lines of the first load, so that the count of 0 below speaks only about the second
  // one.
  harness_.ClearLog();
  EXPECT_EQ(c.value(SaveController::Instance()), c.expected);
  EXPECT_EQ(LinesWith(harness_, c.logged), 0u);
}

// Levels move to the nearest limit, so 2147483647 becomes kMaxLevel and 0 becomes 1, whereas exp,
// money and prem out of range become 0. The extremes used are those of a 32-bit int: such a text
// can still be read and reaches the repair, while a larger number would make the record
// unreadable. In the last case the byte C3 must be followed by a continuation byte, which "(" is
// not.
INSTANTIATE_TEST_SUITE_P(
    Values, StoredOutOfRangeTest,
    ::testing::Values(StoreCase{"hugeLevel", &kProgress, R"({"progressSet":true,"level":2147483647})",
                                "(GameProgress): level 2147483647", Level, ProgressLimits::kMaxLevel},
                      StoreCase{"levelZero", &kProgress, R"({"progressSet":true,"level":0})",
                                "(GameProgress): level 0", Level, 1},
                      StoreCase{"hugeExperience", &kProgress, R"({"progressSet":true,"exp":2147483647})",
                                "(GameProgress): exp 2147483647", Exp, 0},
                      StoreCase{"negativeExperience", &kProgress, R"({"progressSet":true,"exp":-1})",
                                "(GameProgress): exp -1", Exp, 0},
                      StoreCase{"hugeMoney", &kProgress, R"({"progressSet":true,"money":2147483647})",
                                "(GameProgress): money 2147483647", Money, 0},
                      StoreCase{"negativeMoney", &kProgress, R"({"progressSet":true,"money":-2147483648})",
                                "(GameProgress): money -2147483648", Money, 0},
                      StoreCase{"hugeCrystals", &kProgress, R"({"progressSet":true,"prem":2147483647})",
                                "(GameProgress): prem 2147483647", Prem, 0},
                      StoreCase{"hugeWeaponLevel", &kProgress,
                                R"({"progressSet":true,"allWeapons":[{"id":0,"level":2147483647}]})",
                                "(GameProgress): allWeapons: 1 weapon levels", FirstWeaponLevel,
                                ProgressLimits::kMaxWeaponLevel},
                      StoreCase{"negativeWeaponLevel", &kProgress,
                                R"({"progressSet":true,"allWeapons":[{"id":0,"level":-7}]})",
                                "(GameProgress): allWeapons: 1 weapon levels", FirstWeaponLevel, 0},
                      StoreCase{"negativeLevelPoints", &kLevels, R"({"upgradeLvl":-2147483648})",
                                "(LvlProgress): upgradeLvl -2147483648", UpgradeLvl, 1},
                      StoreCase{"hugeOfferLevel", &kShop, R"({"weapons":[{"weapon":1,"level":2147483647}]})",
                                "(Shop): weapons: 1 weapon levels", OfferLevel,
                                ProgressLimits::kMaxWeaponLevel},
                      // Not UTF-8: the record cannot be read; the progress starts afresh, its text kept.
                      StoreCase{"badUtf8Language", &kProgress,
                                "{\"progressSet\":true,\"level\":5,\"lang\":\"en\xC3(\"}",
                                "error read save GameProgress", Level, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// Whatever a record holds in memory, saving it writes every record.
TEST_F(SaveTest, ASaveNeverFailsOnAValueInMemory) {
  SaveController& save = SaveController::Instance();
  // Neither this text nor the one in lang is valid UTF-8; the second ends in an encoded surrogate.
  // They sit in two records, and the settings checked below must be written in spite of both.
  save.Dailies.prevDate = "\xFF\xC3(";
  save.GameProgress.lang = "ru\xED\xA0\x80";
  save.Settings.musicOn = false;
  EXPECT_NO_THROW(SaveController::Save());
  EXPECT_EQ(store().GetString(kSettings), R"({"musicOn":false,"soundOn":true,"dynamicControlls":0})");
  harness_.Pause(true);
  harness_.RestartEngine();
  EXPECT_FALSE(SaveController::Instance().Settings.musicOn);
  // Invalid UTF-8 in a stored text would be a read error, as the badUtf8Language case shows, so
  // the save cannot have passed these bytes on unchanged.
  EXPECT_TRUE(harness_.LogOf(LogType::Error).empty()) << "what was written reads back";
}

// The record exists but lacks progressSet, a case between a new player and a set-up one. The setup
// adds the starting weapon and the flag, keeps money and level, and does not reset the level
// record. The text is backed up because the completed record will replace it.
TEST_F(SaveTest, AReadableProgressNeverSetUpIsCompletedNotReset) {
  const std::string progress = R"({"money":42,"level":3})";
  store().SetString(kProgress, progress);
  store().SetString(kLevels, R"({"upgradeLvl":4})");
  SaveController& save = SaveController::Instance();
  EXPECT_TRUE(save.GameProgress.progressSet);
  EXPECT_EQ(save.GameProgress.money, 42);
  EXPECT_EQ(save.GameProgress.level, 3);
  EXPECT_EQ(save.GameProgress.allWeapons->size(), 1u) << "the starting weapon";
  EXPECT_EQ(save.LvlProgress.upgradeLvl, 4);
  const auto backups = SaveBackups::List(store(), kProgress);
  ASSERT_EQ(backups.size(), 1u);
  EXPECT_EQ(store().GetString(backups[0]), progress);
}

// Runs with an empty catalogue, which shows that the size limits hold even when no content is
// known.
TEST(SaveRepairTest, ListsAreBounded) {
  SaveController::Progress progress;
  progress.allWeapons->resize(SaveRepair::kMaxWeapons + 10);
  progress.charListOpen->resize(500, true);
  SaveController::ChestProgress chest;
  chest.rand->resize(SaveRepair::kMaxItems + 1);
  // Repair returns how many changes it made. Just a positive number is asked for here, while the
  // chest below, with one list too long by one item, must give exactly 1.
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
  // A key that is still free is kept, even a negative one; a taken key is replaced by the smallest
  // free one from 0 up. For {2, 0, 2, 2} the first two stay, the third finds 0 taken and gets 1,
  // and the fourth finds 0, 1 and 2 taken and gets 3.
  const Case cases[] = {
      {{0, 0, 0}, {0, 1, 2}}, {{1, 1}, {1, 0}}, {{2, 0, 2, 2}, {2, 0, 1, 3}}, {{-3, -3}, {-3, 0}}};
  for (const Case& c : cases) {
    IdDictionary<WeaponObj> inventory;
    std::vector<WeaponObj> weapons;
    for (std::size_t i = 0; i < c.keys.size(); ++i) {
      weapons.push_back(Weapon(static_cast<int>(i), 0, c.keys[i]));
      // AddUnique may change the primaryId of the weapon passed in, so the weapon must be a
      // modifiable object, not a temporary.
      EXPECT_EQ(inventory.AddUnique(weapons.back()), c.stored[i]);
      EXPECT_EQ(weapons.back().primaryId, c.stored[i]) << "the key is written back";
      EXPECT_EQ(inventory.at(c.stored[i]).id, static_cast<int>(i));
    }
  }
  // Building from a list settles duplicates in the same way: two weapons with key 0 end up under 0
  // and 1, which makes 2 the next free key.
  IdDictionary<WeaponObj> fromList(std::vector<WeaponObj>{Weapon(5, 0, 0), Weapon(6, 0, 0)});
  EXPECT_EQ(fromList.GetFreeKey(), 2);
  ASSERT_EQ(fromList.ToList().size(), 2u);
  EXPECT_EQ(fromList.ToList()[1].primaryId, 1);
}

}  // namespace
