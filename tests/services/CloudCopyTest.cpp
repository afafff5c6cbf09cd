/*
 * Runs simulated devices against one shared cloud folder and checks when a progress copy is read,
 * offered, taken over or written back. A test seeds the folder, starts a device whose wrapper
 * signs in and begins the read, then runs frames, since answers and commits arrive only as frames
 * pass. The wrapper's hasCloud and cloudChecked flags, the device's save records and the scripted
 * call counts show which way control went. Two parameterised suites add malformed copies and
 * half-delivered files. Most write checks search the stored text itself, so they see what a commit
 * really left.
 */
#include <fstream>

#include "data/generated/Global/Global.h"
#include "data/generated/components/GameArenaComponents.h"
#include "data/generated/components/GlobalComponents.h"
#include "data/values/ProgressLimits.h"
#include "meta/inventory/InventoryBuild.h"
#include "runtime/save/SaveJson.h"
#include "services/CloudCopy.h"
#include "tests/services/ServicesFixture.h"

using quarnel::backends::ServiceStatus;

namespace {

// The bytes go over unchanged, so a text that is not UTF-8, such as one holding \xFF, reaches the
// store as it is.
std::vector<std::uint8_t> Bytes(std::string_view text) {
  return {text.begin(), text.end()};
}

// Each device gets a data folder of its own, but all of them share the one cloud folder, so what
// one commits another can open.
class CloudTest : public ServicesTest {
 protected:
  // Puts a copy with this player level in the cloud folder, as another device would.
  void SeedCloud(int level, int money = 7) {
    // No wrapper is made for this device: its records are only encoded, and the bytes are
    // committed directly.
    Device other(folder.path() / "other", cloud());
    other.save.GameProgress.level = level;
    other.save.GameProgress.money = money;
    SeedCloudBytes(CloudCopy::Encode(CloudProgress(other.save)));
  }

  // Commits through the store and not through a wrapper, so bytes that CloudCopy cannot decode can
  // be planted too. An ASSERT in a helper leaves only the helper: the calling test runs on after a
  // failed open or commit.
  void SeedCloudBytes(const std::vector<std::uint8_t>& bytes) {
    // The time is fixed at 500, which makes the seeded copy older than the files stamped 999999 in
    // the partial delivery tests.
    quarnel::backends::SavedGameStore store(cloud(), [] { return std::int64_t{500}; });
    quarnel::backends::SavedGameMetadata opened, written;
    // Open has to come first, as it fills the metadata that Commit is given to name the copy it
    // writes over.
    ASSERT_EQ(store.Open(PlatformServicesWrapper::QUARNELCLOUD, opened), ServiceStatus::Success);
    ASSERT_EQ(store.Commit(opened, {1, "seed", {}}, bytes, false, written), ServiceStatus::Success);
  }

  std::filesystem::path cloud() const { return folder.path() / "cloud"; }

  // A started device: signed in, the cloud read begun, `frames` frames run.
  std::unique_ptr<PlatformServicesWrapper> Start(Device& device, int frames, int* offers = nullptr) {
    auto wrapper = device.MakeWrapper();
    wrapper->InitServices();
    // Set before LoadSaves so that no offer can be missed. The pointer is captured, so the counter
    // must live for as long as frames are run on this wrapper; a null one leaves the offers
    // uncounted.
    wrapper->OnAvailableSaveFound = [offers] {
      if (offers) ++*offers;
    };
    wrapper->LoadSaves();
    // Four frames are enough for a read with the default script to be answered. Fewer leave the
    // device in the middle of its start, which some tests want.
    device.Frame(*wrapper, frames);
    return wrapper;
  }
};

}  // namespace

TEST_F(CloudTest, ABetterCopyIsOfferedOnceAndBlocksWritesUntilDeclined) {
  SeedCloud(5);
  Device device(folder.path() / "a", cloud());
  // Level 3 here against level 5 in the cloud makes the copy the better one.
  device.contexts.global->ReplaceLevel(3, 0);
  int offers = 0;
  auto wrapper = Start(device, 4, &offers);
  EXPECT_EQ(offers, 1);
  ASSERT_TRUE(wrapper->LoadedCloudProgress);
  EXPECT_EQ(wrapper->LoadedCloudProgress->progress.level, 5);
  EXPECT_TRUE(wrapper->hasCloud);
  // While hasCloud stands this request must not lead to a commit, or level 3 would replace the
  // copy the player has not decided on yet.
  wrapper->SaveGameData();
  device.Frame(*wrapper, 2);
  EXPECT_NE(StoredCloudCopy(device).find("<level>5</level>"), std::string::npos) << "the better copy is kept";

  // Declined: the next write puts the device's progress over it.
  wrapper->hasCloud = false;
  // The decoded copy is dropped along with the flag, which is the state the dialog's No button
  // leaves behind.
  wrapper->LoadedCloudProgress.reset();
  device.save.GameProgress.level = 3;
  wrapper->SaveGameData();
  device.Frame(*wrapper, 2);
  EXPECT_NE(StoredCloudCopy(device).find("<level>3</level>"), std::string::npos);
}

TEST_F(CloudTest, NoWriteGoesBeforeTheFirstReadHasAnswered) {
  SeedCloud(9);
  Device device(folder.path() / "a", cloud());
  // The scripted answer is a success that comes late: it is still out after the two frames of
  // Start and has arrived by the ninth frame.
  device.games.script().Set("read", {ServiceStatus::Success, "", 5});
  auto wrapper = Start(device, 2);  // signed in and opened, the read still on its way
  ASSERT_NE(wrapper->openedGame(), nullptr);
  EXPECT_FALSE(wrapper->cloudChecked());
  wrapper->SaveGameData();
  device.Frame(*wrapper, 2);
  // The device cannot know yet that the cloud holds level 9, so a commit at this point would
  // destroy the better copy unseen.
  EXPECT_EQ(device.games.script().CallCount("commit"), 0);
  device.Frame(*wrapper, 5);
  EXPECT_TRUE(wrapper->cloudChecked());
  EXPECT_TRUE(wrapper->hasCloud);
  // The early request is not carried out after the answer either, because the answer brought a
  // better copy, and that blocks writes in its turn.
  EXPECT_NE(StoredCloudCopy(device).find("<level>9</level>"), std::string::npos);
}

TEST_F(CloudTest, AFailedReadKeepsWritesBlocked) {
  SeedCloud(2);
  Device device(folder.path() / "a", cloud());
  // A timeout says nothing about what the cloud holds. It must not pass for an empty cloud, or the
  // write below would replace a copy nobody has looked at.
  device.games.script().Set("read", {ServiceStatus::Timeout});
  // Opened before Start, because the result is logged while the frames of Start run.
  LogCapture log;
  auto wrapper = Start(device, 4);
  EXPECT_TRUE(log.Has("@$$!%!%!%!% GAME DATA LOADED WITH RESULT: TIMEOUT"));
  wrapper->SaveGameData();
  device.Frame(*wrapper, 2);
  EXPECT_EQ(device.games.script().CallCount("commit"), 0);
}

TEST_F(CloudTest, AnEqualLevelIsNotOfferedAndWritesGoOnCoalescedToOneCommitPerFrame) {
  SeedCloud(4);
  Device device(folder.path() / "a", cloud());
  // Equal is not better: with level 4 on both sides there is no offer, hasCloud stays false and
  // writes are open.
  device.contexts.global->ReplaceLevel(4, 0);
  int offers = 0;
  auto wrapper = Start(device, 4, &offers);
  EXPECT_EQ(offers, 0);
  EXPECT_FALSE(wrapper->hasCloud);
  device.save.GameProgress.money = 11;
  wrapper->SaveGameData();
  device.save.GameProgress.money = 12;
  // Joins the request made just before. The records are encoded when the frame ends and not at the
  // call, so the single commit carries 12 and the 11 is never stored.
  wrapper->SaveGameData();
  device.Frame(*wrapper, 2);
  EXPECT_EQ(device.games.script().CallCount("commit"), 1);
  EXPECT_NE(StoredCloudCopy(device).find("<money>12</money>"), std::string::npos);
  const auto copies = device.games.savedGames().Copies(PlatformServicesWrapper::QUARNELCLOUD);
  ASSERT_EQ(copies.size(), 1u);
  EXPECT_EQ(copies[0].description, "Saved game at 26-Mar-05 Thu");
  EXPECT_FALSE(copies[0].coverPath.empty());
  // A second write commits over the copy the first commit made (strict service: no conflict).
  device.games.SetStrictCommits(true);
  wrapper->SaveGameData();
  // Starting the capture after the request loses nothing, since the commit and its log line come
  // only with the frames below.
  LogCapture log;
  device.Frame(*wrapper, 2);
  EXPECT_TRUE(log.Has("#@$!#!@#!@# OnSavedGameWrittenSuccess"));
}

TEST_F(CloudTest, AReaderWhoSignsInLaterStillReadsTheCopy) {
  SeedCloud(6);
  Device device(folder.path() / "a", cloud());
  // With 0 stored here the start does not sign in, so the read that Start asks for finds no open
  // game and has to wait.
  device.preferences.SetInt(PlatformServicesWrapper::GP_CONNECTED, 0);
  int offers = 0;
  auto wrapper = Start(device, 3, &offers);
  EXPECT_EQ(device.games.script().CallCount("open"), 0);
  // Signing in is enough to carry out the read asked for earlier; LoadSaves is not called a second
  // time.
  wrapper->Connect();
  device.Frame(*wrapper, 4);
  EXPECT_EQ(offers, 1);
}

TEST_F(CloudTest, TheCopyRoundTripsBetweenTwoDataFoldersAndIsAppliedInFull) {
  Device first(folder.path() / "first", cloud());
  first.save.GameProgress.level = 8;
  first.save.GameProgress.money = 120;
  first.save.GameProgress.prem = 4;
  first.save.GameProgress.stagePassed = 2;
  first.save.GameProgress.currentChar = 1;
  *first.save.GameProgress.charListOpen = {true, true};
  SaveController::WeaponObj weapon;
  weapon.type = 1;
  weapon.id = 3;
  weapon.level = 2;
  first.save.GameProgress.allWeapons->push_back(weapon);
  *first.save.GameProgress.equiped = {0, 0};
  first.save.LvlProgress.bonusDmg = 0.25;
  first.save.Dailies.prevDate = "2026-12-27";
  // The cloud folder is still empty, so there is nothing to offer and the write below is not
  // blocked.
  auto firstWrapper = Start(first, 4);
  // Ninety steps of one second. Played time is kept in milliseconds, so the second device must
  // later show at least 90 * 1000 = 90000.
  for (int i = 0; i < 90; ++i) firstWrapper->AddPlayTime(1.0);
  firstWrapper->SaveGameData();
  first.Frame(*firstWrapper, 2);

  Device second(folder.path() / "second", cloud());
  // Not named again, but it has to stay in scope: it supplies the weapon content that the rebuilt
  // inventory is drawn from.
  WeaponCatalogue weapons;
  int offers = 0;
  auto secondWrapper = Start(second, 4, &offers);
  ASSERT_EQ(offers, 1);
  // The copy is applied to the contexts, so the checks that follow read components and not the
  // save records.
  secondWrapper->SetCloudProgress(second.contexts);
  GlobalContext& g = *second.contexts.global;
  EXPECT_EQ(g.level()->value, 8);
  EXPECT_EQ(g.money()->Value(), 120);
  EXPECT_EQ(g.premium()->Value(), 4);
  // Two fields change their name on the way: stagePassed 2 arrives as the difficulty, and
  // currentChar 1 as the chosen hero.
  EXPECT_EQ(g.difficult()->difficulty, 2);
  EXPECT_EQ(g.choosenHero()->choosenHero, 1);
  EXPECT_EQ(g.levelStats()->bonusDmg, 0.25);
  EXPECT_EQ(g.dailyTask()->prevDate, "2026-12-27");
  // The inventory is rebuilt from the copy's lists: the weapon goes to the hero that wields it.
  ASSERT_TRUE(g.hasWeaponsEquip());
  const auto& heroes = *g.weaponsEquip()->chars;
  ASSERT_EQ(heroes.size(), 2u);
  EXPECT_TRUE(heroes[0]->opened);
  EXPECT_TRUE(heroes[1]->opened);
  ASSERT_TRUE(heroes[1]->weapons.contains(0));
  EXPECT_EQ(heroes[1]->weapons.at(0).id, 3);
  EXPECT_EQ(heroes[1]->weapons.at(0).level, 2);
  EXPECT_TRUE(heroes[0]->weapons.empty()) << "the copy's list holds no weapon of hero 0";
  EXPECT_GE(secondWrapper->playedTime(), 90000) << "the played time follows the copy taken over";
  // Accepting does not lift the block that the offer set, whereas declining does, by clearing
  // hasCloud.
  secondWrapper->SaveGameData();
  second.Frame(*secondWrapper, 2);
  EXPECT_EQ(second.games.script().CallCount("commit"), 0) << "no write after taking the copy over";
}

// A copy taken over replaces the device's weapon records with its own, those of weapons the content lacks
// too, once the inventory is mirrored back into the save: nothing of the device's lists stays behind.
TEST_F(CloudTest, TakingTheCopyOverKeepsExactlyItsWeaponRecordsKnownAndUnknown) {
  // Rarity is fixed at 2 and is no argument, so it can show at the end that a record came through
  // whole and not just in the fields listed there.
  const auto weapon = [](int id, int type, int level, int primaryId) {
    SaveController::WeaponObj w;
    w.id = id;
    w.type = type;
    w.level = level;
    w.primaryId = primaryId;
    w.rarity = 2;
    return w;
  };
  // Weapon 3 is in this content and 777 is not, so the first passes through the inventory while
  // the second must be carried along as a plain record.
  WeaponCatalogue weapons;
  Device first(folder.path() / "first", cloud());
  first.save.GameProgress.level = 8;
  *first.save.GameProgress.allWeapons = {weapon(3, 1, 2, 0), weapon(777, 1, 4, 3)};
  *first.save.GameProgress.equiped = {0, 0};
  *first.save.GameProgress.charListOpen = {true, true};
  auto firstWrapper = Start(first, 4);
  firstWrapper->SaveGameData();
  first.Frame(*firstWrapper, 2);

  Device second(folder.path() / "second", cloud());
  // A reference, so the mirror below changes this device's save itself. The lists differ from the
  // copy's on purpose: other weapons, three heroes where the copy has two, and hero 1 closed, so
  // that anything left behind shows up.
  auto& local = second.save.GameProgress;
  *local.allWeapons = {weapon(0, 0, 5, 0), weapon(888, 2, 6, 1)};
  *local.equiped = {0, 0, 1};
  *local.charListOpen = {true, false, true};
  int offers = 0;
  auto secondWrapper = Start(second, 4, &offers);
  ASSERT_EQ(offers, 1);
  secondWrapper->SetCloudProgress(second.contexts);
  // The inventory's mirror, as in the next pass of the menu.
  ASSERT_TRUE(second.contexts.global->hasWeaponsEquip());
  // Called by hand because no menu system runs here. It rewrites the save's three lists in place
  // from the inventory that SetCloudProgress built, so it must come after that call.
  MirrorInventory(*second.contexts.global->weaponsEquip(), *local.allWeapons, *local.equiped,
                  *local.charListOpen, SCRWeapons::Instance());

  // The fields compared for each record. Order counts as well: the known weapon is expected first
  // and the unknown one after it.
  struct Kept {
    int id, type, level, primaryId;
  };
  std::vector<Kept> kept;
  for (const SaveController::WeaponObj& w : *local.allWeapons)
    kept.push_back({w.id, w.type, w.level, w.primaryId});
  const std::vector<Kept> expected = {{3, 1, 2, 0}, {777, 1, 4, 3}};
  // An ASSERT, since the loop indexes both lists up to the expected size and would run past a
  // shorter one.
  ASSERT_EQ(kept.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE("record " + std::to_string(i));
    EXPECT_EQ(kept[i].id, expected[i].id);
    EXPECT_EQ(kept[i].type, expected[i].type);
    EXPECT_EQ(kept[i].level, expected[i].level);
    EXPECT_EQ(kept[i].primaryId, expected[i].primaryId);
  }
  EXPECT_EQ(local.allWeapons->back().rarity, 2) << "the unknown weapon's record is as the copy stored it";
  EXPECT_EQ(*local.equiped, (std::vector<int>{0, 0}));
  EXPECT_EQ(*local.charListOpen, (std::vector<bool>{true, true})) << "no hero the copy had not opened";
}

namespace {

// One text as it may lie in the cloud, and what the read must make of it. The optional levels
// apply to usable copies only, and an empty one skips its check.
struct HostileCase {
  const char* name;
  std::string xml;
  bool usable;
  std::optional<int> level = std::nullopt;        // the usable copy's level after the checks
  std::optional<int> weaponLevel = std::nullopt;  // its first weapon's level after the checks
};

// Wraps the fields in a well-formed record, so whatever is wrong with a case lies in `inner`.
// Cases that need another section, such as levelProgress, spell out the whole text.
std::string WithProgress(const std::string& inner) {
  return "<?xml version=\"1.0\"?><CloudProgress><progress>" + inner + "</progress></CloudProgress>";
}

class HostileCopyTest : public CloudTest, public testing::WithParamInterface<HostileCase> {};

}  // namespace

// After the read, whatever was taken: the device's records (the copy's when it was usable, as the mirrors
// write them after accepting) are saved and sent to the cloud again, and what is stored reads back.
void SavesStillSucceed(Device& device, PlatformServicesWrapper& wrapper) {
  // A refused copy leaves LoadedCloudProgress empty, and then the device's own records are the
  // ones written.
  if (wrapper.LoadedCloudProgress) {
    device.save.GameProgress = wrapper.LoadedCloudProgress->progress;
    device.save.Dailies = wrapper.LoadedCloudProgress->dailyProgress;
    device.save.LvlProgress = wrapper.LoadedCloudProgress->levelProgress;
  }
  // Each slot is serialised alone first, so a record that cannot become text is reported by its
  // slot name and not just as a missing commit.
  device.save.VisitSlots(
      [](std::string_view slot, const auto& record) { EXPECT_NO_THROW(SaveJson::ToText(record)) << slot; });
  wrapper.hasCloud = false;  // as after the next start
  LogCapture log;
  wrapper.SaveGameData();
  device.Frame(wrapper, 2);
  EXPECT_TRUE(log.Has("#@$!#!@#!@# OnSavedGameWrittenSuccess"));
  std::string why;
  const std::string stored = StoredCloudCopy(device);
  // Closes the circle: values repaired on the first read must pass the same checks once they are
  // stored. A level lowered to kMaxLevel, for example, has to be accepted at exactly that value.
  const auto again = CloudCopy::Decode(Bytes(stored), device.catalogue, why);
  ASSERT_TRUE(again) << why;
  EXPECT_EQ(again->progress.level, device.save.GameProgress.level);
}

TEST_P(HostileCopyTest, IsCheckedLikeTheLocalSaveAndNeverOfferedUnusable) {
  const HostileCase& c = GetParam();
  SeedCloudBytes(Bytes(c.xml));
  Device device(folder.path() / "a", cloud());
  int offers = 0;
  auto wrapper = Start(device, 4, &offers);
  // Holds for refused copies too. The read was answered, so unlike a timeout an unusable copy does
  // not keep writes blocked.
  EXPECT_TRUE(wrapper->cloudChecked());
  EXPECT_EQ(offers, c.usable ? 1 : 0);
  // Stands before the return below so that refused copies are covered as well. It copies the
  // records, which leaves the loaded copy in place for the later checks.
  SavesStillSucceed(device, *wrapper);
  if (!c.usable) return;
  const auto& p = wrapper->LoadedCloudProgress->progress;
  if (c.level) {
    EXPECT_EQ(p.level, *c.level);
  }
  if (c.weaponLevel) {
    ASSERT_FALSE(p.allWeapons->empty());
    EXPECT_EQ(p.allWeapons->front().level, *c.weaponLevel);
  }
  EXPECT_GE(p.money, 0);
  EXPECT_GE(p.prem, 0);
  EXPECT_GE(p.currentChar, 0);
  // The range is 0 to 2. The case that stores 40 shows that a chosen hero outside it is repaired
  // and does not cost the player the copy.
  EXPECT_LT(p.currentChar, 3);
  // An expanded entity would bring that file's text into the language. The copy itself stays
  // usable, and a missing language is searched as an empty text.
  EXPECT_EQ(p.lang.value_or("").find("root"), std::string::npos) << "no outside file is read";
}

// The cases end in one of three ways: refused, taken as stored, or taken after a repair. Too high
// a level is repaired, so 2147483647 becomes kMaxLevel, while a weapon level of -1 or too much
// money refuses the whole copy. Each name becomes part of a test name, so it must be unique and
// hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Copies, HostileCopyTest,
    testing::Values(
        HostileCase{"empty", "", false}, HostileCase{"notXml", "this is not xml", false},
        HostileCase{"otherRecord", "<Progress><level>9</level></Progress>", false},
        HostileCase{
            "entityExpansion",
            "<?xml version=\"1.0\"?><!DOCTYPE r [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;\">]>"
            "<CloudProgress><progress><level>&b;</level></progress></CloudProgress>",
            false},
        HostileCase{"externalEntity",
                    "<?xml version=\"1.0\"?><!DOCTYPE r [<!ENTITY x SYSTEM \"file:///etc/passwd\">]>"
                    "<CloudProgress><progress><lang>&x;</lang><level>9</level></progress></CloudProgress>",
                    true},
        HostileCase{"levelZero", WithProgress("<level>0</level>"), false},
        HostileCase{
            "notANumber",
            "<CloudProgress><progress><level>9</level></progress><levelProgress><bonusDmg>NaN</bonusDmg>"
            "</levelProgress></CloudProgress>",
            false},
        // A weapon the content lacks stays the player's; a chosen hero that is none is repaired.
        HostileCase{
            "unknownWeaponKeptAndHeroRepaired",
            WithProgress("<allWeapons><WeaponObj><type>0</type><id>999</id><level>3</level></WeaponObj>"
                         "</allWeapons><currentChar>40</currentChar><level>9</level>"),
            true, 9, 3},
        // Texts that are not UTF-8 would break every later save: the copy is refused.
        HostileCase{"badUtf8Language", WithProgress("<level>9</level><lang>en\xC3(</lang>"), false},
        HostileCase{"badUtf8DailyDate",
                    "<CloudProgress><progress><level>9</level></progress><dailyProgress><prevDate>\xFF"
                    "</prevDate></dailyProgress></CloudProgress>",
                    false},
        // Numbers beyond what the formulas compute: a level becomes the last one, the rest is refused.
        HostileCase{"hugeLevel", WithProgress("<level>2147483647</level>"), true, ProgressLimits::kMaxLevel},
        HostileCase{"hugeExperience", WithProgress("<level>9</level><exp>2147483647</exp>"), false},
        HostileCase{"hugeMoney", WithProgress("<level>9</level><money>2147483647</money>"), false},
        HostileCase{"negativeMoney", WithProgress("<level>9</level><money>-2147483648</money>"), false},
        HostileCase{"hugeCrystals", WithProgress("<level>9</level><prem>2147483647</prem>"), false},
        HostileCase{"negativeCrystals", WithProgress("<level>9</level><prem>-1</prem>"), false},
        HostileCase{"hugeWeaponLevel",
                    WithProgress("<allWeapons><WeaponObj><id>0</id><level>2147483647</level></WeaponObj>"
                                 "</allWeapons><level>9</level>"),
                    true, 9, ProgressLimits::kMaxWeaponLevel},
        HostileCase{"negativeWeaponLevel",
                    WithProgress("<allWeapons><WeaponObj><id>0</id><level>-1</level></WeaponObj>"
                                 "</allWeapons><level>9</level>"),
                    false},
        HostileCase{"negativeLevelPoints",
                    "<CloudProgress><progress><level>9</level></progress><levelProgress><upgradeLvl>"
                    "-2147483648</upgradeLvl></levelProgress></CloudProgress>",
                    false}),
    [](const auto& info) { return std::string(info.param.name); });

// The copy is built at the end of the frame from settled records, never when a mirror asks mid-pass: a
// crystal pack's coins are mirrored before its crystals, and a chest's weapons reach the progress two
// passes after the purchase touched it.
TEST_F(CloudTest, TheCopyHoldsAStateTheDeviceReallyHad) {
  // Gives the read a copy to find that is no better than the device's own, so writes are open
  // afterwards.
  SeedCloud(1);
  Device device(folder.path() / "a", cloud());
  auto wrapper = Start(device, 4);
  ASSERT_FALSE(wrapper->hasCloud);
  auto& progress = device.save.GameProgress;
  progress.money = 400;  // the coins mirror asks for the copy, the crystals mirror runs later in the pass
  wrapper->SaveGameData();
  // Changed after the request but before the frame ends: a copy encoded at the call would pair the
  // new 400 coins with the old crystals.
  progress.prem = 50;
  device.Frame(*wrapper, 2);  // the commit is answered in the next frame
  std::string copy = StoredCloudCopy(device);
  EXPECT_NE(copy.find("<money>400</money>"), std::string::npos) << copy;
  EXPECT_NE(copy.find("<prem>50</prem>"), std::string::npos) << copy;

  // Touch marks the records as unsettled, which holds the request below back but does not drop it.
  SaveController::Touch();  // a chest bought: its coins now, its weapon in the passes that follow
  progress.money = 900;
  wrapper->SaveGameData();
  device.Frame(*wrapper, 2);
  EXPECT_EQ(StoredCloudCopy(device).find("<money>900</money>"), std::string::npos) << "not before settled";
  // Counts off the passes by hand. After them the records are settled, and the waiting request
  // goes out with the next frames without another SaveGameData.
  for (int frame = 0; frame < 3; ++frame) SaveController::EndOfFrame();
  progress.allWeapons->push_back(SaveController::CreateDefaultWeapon());
  device.Frame(*wrapper, 2);
  copy = StoredCloudCopy(device);
  EXPECT_NE(copy.find("<money>900</money>"), std::string::npos) << copy;
  // One commit for the 400 coins and one for the 900; the request that waited caused no extra one.
  EXPECT_EQ(device.games.script().CallCount("commit"), 2);
}

namespace {

// A newer copy that a sync tool has delivered only in part over a complete older one.
enum class Arrived { MetadataOnly, DataOnly, PartOfTheData };

struct SyncCase {
  const char* name;
  Arrived arrived;
};

// Works on the store's files directly. A copy is a .json file with its metadata and a .data file
// of the same stem, in a folder named after the game.
class SyncInProgressTest : public CloudTest, public testing::WithParamInterface<SyncCase> {
 protected:
  std::filesystem::path Game() const { return cloud() / PlatformServicesWrapper::QUARNELCLOUD; }

  // Replaces a file that is already there, so a partial one can be completed by writing it again.
  // The folder must exist, which is why the test seeds the cloud first.
  static void WriteFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  // The size given is that of the full data even when only half of it is written; the mismatch is
  // what marks the copy as incomplete.
  static std::vector<std::uint8_t> Metadata(std::size_t dataSize) {
    return Bytes(R"({"description":"newer","playedTime":999999,"lastModified":999999,"cover":false,)"
                 R"("dataSize":)" +
                 std::to_string(dataSize) + "}");
  }
};

}  // namespace

TEST_P(SyncInProgressTest, TheNewestCompleteCopyIsUsedAndNothingIsDeleted) {
  SeedCloud(5);
  Device other(folder.path() / "other", cloud());
  other.save.GameProgress.level = 9;
  const std::vector<std::uint8_t> newer = CloudCopy::Encode(CloudProgress(other.save));
  const std::filesystem::path metadata = Game() / "999999-newer.json";
  const std::filesystem::path data = Game() / "999999-newer.data";
  // In each case the level 9 copy is the newer one but lacks something, so the complete level 5
  // copy has to win in spite of its earlier time.
  switch (GetParam().arrived) {
    case Arrived::MetadataOnly:
      WriteFile(metadata, Metadata(newer.size()));
      break;
    case Arrived::DataOnly:
      WriteFile(data, newer);
      break;
    case Arrived::PartOfTheData:
      WriteFile(metadata, Metadata(newer.size()));
      WriteFile(data, std::vector<std::uint8_t>(newer.begin(), newer.begin() + newer.size() / 2));
      break;
  }
  // Counted before the device opens the folder. Removing the incomplete files would lower the
  // number and destroy a delivery that is still under way.
  const auto filesBefore = std::distance(std::filesystem::directory_iterator(Game()), {});

  Device device(folder.path() / "a", cloud());
  int offers = 0;
  auto wrapper = Start(device, 4, &offers);
  EXPECT_TRUE(wrapper->cloudChecked()) << "the complete copy was read";
  ASSERT_EQ(offers, 1);
  EXPECT_EQ(wrapper->LoadedCloudProgress->progress.level, 5);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(Game()), {}), filesBefore)
      << "the open deleted nothing";

  // The rest arrives: a new service over the same folder takes the newer copy.
  WriteFile(metadata, Metadata(newer.size()));
  WriteFile(data, newer);
  Device later(folder.path() / "b", cloud());
  // The counter is used again. The first device runs no more frames, so only the later one can
  // raise it.
  offers = 0;
  auto laterWrapper = Start(later, 4, &offers);
  ASSERT_EQ(offers, 1);
  EXPECT_EQ(laterWrapper->LoadedCloudProgress->progress.level, 9);
  EXPECT_EQ(later.games.savedGames().Copies(PlatformServicesWrapper::QUARNELCLOUD).size(), 1u)
      << "the older copy goes once a complete newer one is there";
}

INSTANTIATE_TEST_SUITE_P(Arrivals, SyncInProgressTest,
                         testing::Values(SyncCase{"metadataOnly", Arrived::MetadataOnly},
                                         SyncCase{"dataOnly", Arrived::DataOnly},
                                         SyncCase{"partOfTheData", Arrived::PartOfTheData}),
                         [](const auto& info) { return std::string(info.param.name); });
