/*
 * Checks the combat configuration from parsing to use: rows are read with defaults, bad rows are
 * refused with a useful message, and weapon entries turn into entity components by level and
 * bonus. Most cases parse short inline JSON and need no engine. The shipped files are then parsed
 * from the source tree, checked against the engine's resources and each other, and installed into
 * the save and console hooks. Those hooks are shared by the process, so what a test installs can
 * reach beyond it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "combat/RegisterCombat.h"
#include "combat/config/CombatConfig.h"
#include "combat/config/SCRPlayer.h"
#include "combat/config/SCRWeapons.h"
#include "data/ContextsRoot.h"
#include "data/generated/Game/Game.h"
#include "data/generated/components/GameWeaponComponents.h"
#include "platform/core/Error.h"
#include "platform/engine/Engine.h"
#include "runtime/blueprints/EntitySaveLoader.h"
#include "runtime/core/ContentCatalogue.h"
#include "runtime/core/GameRegistry.h"
#include "runtime/debug/ConsoleCommands.h"
#include "runtime/save/SaveRepair.h"
#include "tests/support/EngineHarness.h"
#include "tests/support/SourceDir.h"

namespace {

std::filesystem::path SourceContent() {
  return quarnel::testing::SourceDir() / "content";
}

// A file that cannot be opened gives an empty string, so the failure shows up in the parser and
// not here. Binary mode keeps the bytes as they are on disk.
std::string ReadContent(const std::string& relative) {
  std::ifstream in(SourceContent() / relative, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// Takes pack objects already separated by commas and adds only the outer envelope, so a test can
// put a faulty pack inside an otherwise valid file.
std::string Catalogue(const std::string& packs) {
  return R"({"kind": "config", "type": "SCRWeapons", "fields": {"_weapons": [)" + packs + "]}}";
}

// The ids are unique across both packs and each "type" equals its pack index, as the parser
// requires. Rarity 1 occurs in both packs, which lets the look-up test tell a search of one pack
// from a search across packs.
const char* kTwoPacks = R"(
  {"weapons": [
    {"kind": "shoot", "id": 0, "avgDamage": 10, "fireRate": 4, "critDamage": 2, "type": 0, "rarity": 0,
     "objPath": "Pistol", "speedBullet": 25},
    {"kind": "shoot", "id": 1, "type": 0, "rarity": 1, "objPath": "Shotgun", "speedBullet": 20},
    {"kind": "shoot", "id": 2, "type": 0, "rarity": 1, "objPath": "Heavy", "speedBullet": 20}]},
  {"weapons": [
    {"kind": "melee", "id": 100, "type": 1, "rarity": 1, "objPath": "Sword"},
    {"kind": "melee", "id": 101, "type": 1, "rarity": 2, "objPath": "Blade"}]})";

std::shared_ptr<SCRWeapons> TwoPacks() {
  return SCRWeapons::Parse(Catalogue(kTwoPacks), "Configs/CNFWeapons");
}

}  // namespace

TEST(WeaponConfig, DmgByLvlTruncatesInSinglePrecision) {
  struct Case {
    int avg, level, expected;
  };
  // The expected values fit a fifth of the base added per level, with the fraction cut off: 7 at
  // level 1 is 8.4 and gives 8, 33 at level 2 is 46.2 and gives 46. For a base of 1 even level 4
  // changes nothing, since 1.8 is cut to 1. Level 0 returns the base.
  for (const Case c : {Case{10, 3, 16}, {7, 1, 8}, {33, 2, 46}, {20, 0, 20}, {1, 4, 1}}) {
    SCRWeaponShoot weapon;
    weapon.avgDamage = c.avg;
    EXPECT_EQ(LevelWeapon::DmgByLvl(weapon, c.level), c.expected) << c.avg << "@" << c.level;
  }
}

TEST(WeaponConfig, SetEntityWeaponAppliesLevelAndBonuses) {
  Contexts contexts;
  SCRWeaponShoot shoot;
  shoot.avgDamage = 7;
  shoot.fireRate = 4;
  shoot.critChance = 0.1f;
  shoot.critDamage = 2;
  shoot.speedBullet = 25;
  shoot.countShoots = 3;
  shoot.angleScatter = 15;
  shoot.bulletName = "Bullets/PlayerBullet";
  GameEntity* w = contexts.game->CreateEntity();
  // Level 1, then bonuses as fractions for damage, attack speed and critical damage. Damage is 7
  // raised to 8 by the level, then 8 + 1.2 = 9.2; speed is 4 x 1.5 = 6; critical damage is 2 x
  // 1.25 = 2.5.
  shoot.SetEntityWeapon(w, 1, 0.15f, 0.5f, 0.25f);
  ASSERT_TRUE(w->hasWeapon());
  EXPECT_FLOAT_EQ(w->weapon()->Damage(), 8 + 8 * 0.15f);  // the level truncates, the bonus does not
  EXPECT_FLOAT_EQ(w->weapon()->SpeedAttack(), 6);
  EXPECT_FLOAT_EQ(w->weapon()->CritChance(), 0.1f);  // never raised
  EXPECT_FLOAT_EQ(w->weapon()->CritDamage(), 2.5f);
  EXPECT_EQ(w->weapon()->countShots, 3);
  EXPECT_EQ(w->weapon()->bulletName, "Bullets/PlayerBullet");
  EXPECT_FALSE(w->hasSoundShot());  // no shootSound: a silent weapon

  // Level and bonuses are zero here, so the configured numbers must come through unchanged; the
  // speed of 5 is the default fire rate. A melee entry fills its own component, and systems that
  // look for the shooting one will not pick it up.
  SCRWeaponMelee melee;
  melee.avgDamage = 30;
  melee.shootSound = {"Swing"};
  GameEntity* m = contexts.game->CreateEntity();
  melee.SetEntityWeapon(m, 0, 0, 0, 0);
  ASSERT_TRUE(m->hasMeleeWeapon());
  EXPECT_FALSE(m->hasWeapon());
  EXPECT_FLOAT_EQ(m->meleeWeapon()->Damage(), 30);
  EXPECT_FLOAT_EQ(m->meleeWeapon()->SpeedAttack(), 5);
  ASSERT_TRUE(m->hasSoundShot());
  EXPECT_EQ(*m->soundShot()->shotAudio, std::vector<std::string>{"Swing"});
  // Playback starts at the first sound of the list.
  EXPECT_EQ(m->soundShot()->currentAudio, 0);
}

TEST(WeaponConfig, LookUps) {
  auto catalogue = TwoPacks();
  // A pack of -1 searches across the packs, and an unknown id is then an error. With a pack given,
  // a miss returns null instead, so a caller that names a pack must check the result.
  EXPECT_EQ(catalogue->Weapon(101, -1)->objPath, "Blade");
  EXPECT_THROW(catalogue->Weapon(55, -1), quarnel::Error);
  EXPECT_EQ(catalogue->Weapon(100, 0), nullptr);  // in another pack
  EXPECT_EQ(catalogue->Weapon(100, 2), nullptr);  // no such pack
  EXPECT_EQ(catalogue->Weapon(1, 0)->objPath, "Shotgun");

  std::vector<int> rare;
  for (const SCRWeapon* w : catalogue->WeaponsRare(1, -1)) rare.push_back(w->id);
  // Results keep file order, pack by pack: 1 and 2 from the first pack, then 100 from the second.
  // Naming pack 1 leaves only 100.
  EXPECT_EQ(rare, (std::vector<int>{1, 2, 100}));
  rare.clear();
  for (const SCRWeapon* w : catalogue->WeaponsRare(1, 1)) rare.push_back(w->id);
  EXPECT_EQ(rare, std::vector<int>{100});
}

TEST(WeaponConfig, DefaultsOfAShootEntry) {
  auto catalogue = SCRWeapons::Parse(
      Catalogue(R"({"weapons": [{"kind": "shoot", "objPath": "P", "speedBullet": 10}]})"), "f");
  // The entry has no "id" and is found under 0, so a missing id reads as 0. The cast to a
  // reference throws if "kind" produced another type, which fails the test at once.
  const auto& w = dynamic_cast<const SCRWeaponShoot&>(*catalogue->Weapon(0, -1));
  EXPECT_EQ(w.avgDamage, 20);
  EXPECT_FLOAT_EQ(w.fireRate, 5);
  EXPECT_FLOAT_EQ(w.critDamage, 2);
  EXPECT_EQ(w.bulletName, "TestBullet");
  EXPECT_EQ(w.countShoots, 1);
}

TEST(WeaponConfig, BadFilesNameEntryAndRule) {
  struct Case {
    const char* packs;
    const char* message;
  };
  // Each case breaks one rule in a file that is otherwise valid. The last one is a valid JSON
  // number, but 1e300 does not fit a float and must be refused instead of becoming infinity.
  const Case cases[] = {
      {R"({"weapons": [{"kind": "shoot", "id": 3, "objPath": "P", "speedBullet": 10},
                       {"kind": "shoot", "id": 3, "objPath": "P", "speedBullet": 10}]})",
       "the weapon id 3 appears twice"},
      {R"({"weapons": [{"kind": "shoot", "type": 1, "objPath": "P", "speedBullet": 10}]})",
       "pack 0 weapon 0: \"type\" must equal the pack index 0"},
      {R"({"weapons": [{"kind": "shoot", "fireRate": 0, "objPath": "P", "speedBullet": 10}]})",
       "\"fireRate\" must be above 0"},
      {R"({"weapons": [{"kind": "shoot", "objPath": "P"}]})", "\"speedBullet\" must be above 0"},
      {R"({"weapons": [{"kind": "laser", "objPath": "P"}]})", "\"kind\" must be \"shoot\" or \"melee\""},
      {R"({"weapons": [{"kind": "melee", "rarity": 3, "objPath": "P"}]})", "\"rarity\" must be 0, 1 or 2"},
      {R"({"weapons": [{"kind": "melee", "avgDamage": "x", "objPath": "P"}]})",
       "\"avgDamage\" must be an integer"},
      {R"({"weapons": []})", "pack 0: holds no weapon"},
      {R"({"weapons": [{"kind": "melee", "fireRate": 1e300, "objPath": "P"}]})",
       "\"fireRate\" is out of range"},
  };
  for (const Case& c : cases) {
    try {
      SCRWeapons::Parse(Catalogue(c.packs), "Configs/CNFWeapons");
      // Reached only when Parse accepted the file. ADD_FAILURE does not leave the function, so the
      // remaining cases still run.
      ADD_FAILURE() << "accepted: " << c.packs;
    } catch (const quarnel::Error& e) {
      // The message must name the file as well as the rule, so that whoever edits the content can
      // find the entry.
      EXPECT_NE(std::string(e.what()).find("Configs/CNFWeapons"), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
  // A syntax error must surface as the same error type as a broken rule, so callers need to catch
  // only one.
  EXPECT_THROW(SCRWeapons::Parse("{not json", "f"), quarnel::Error);
}

TEST(PlayerConfig, ReadsRowsAndRefusesBadOnes) {
  auto players = SCRPlayer::Parse(
      R"({"kind": "config", "type": "SCRPlayer", "fields": {"players": [
        {"nameHero": "hero_a", "playerGo": "HeroRanged", "health": 100, "skillCooldown": 10,
         "price": {"value": "0", "currency": 0}},
        {"nameHero": "hero_b", "playerGo": "HeroMelee", "health": 140, "skillCooldown": 12,
         "price": {"value": "500", "currency": 1}}]}})",
      "Configs/CNFPlayers");
  // A fatal check, because the lines below index the second row.
  ASSERT_EQ(players->players.size(), 2u);
  EXPECT_EQ(players->players[1].playerGo, "HeroMelee");
  EXPECT_EQ(players->players[1].price.currency, EShopCurrency::Prem);

  // One fault per row: an empty model name, zero health, and a currency number above the two that
  // the valid rows use.
  const char* bad[] = {
      R"({"nameHero": "x", "playerGo": "", "health": 100})",
      R"({"nameHero": "x", "playerGo": "H", "health": 0})",
      R"({"nameHero": "x", "playerGo": "H", "health": 10, "price": {"value": "1", "currency": 2}})",
  };
  for (const char* row : bad) {
    const std::string text =
        std::string(R"({"kind": "config", "type": "SCRPlayer", "fields": {"players": [)") + row + "]}}";
    EXPECT_THROW(SCRPlayer::Parse(text, "Configs/CNFPlayers"), quarnel::Error) << row;
  }
}

// The shipped files pass every check, across files too, and installing them lets the save know the ids.
TEST(ShippedCombatConfig, PassesTheLoadChecks) {
  quarnel::testing::HarnessOptions options;
  // Points the engine at the shipped content, so the model names in the configuration resolve to
  // the real files during the cross-check.
  options.contentDir = SourceContent();
  quarnel::testing::EngineHarness h(options);
  auto weapons = SCRWeapons::Parse(ReadContent("Configs/CNFWeapons.json"), "Configs/CNFWeapons");
  auto players = SCRPlayer::Parse(ReadContent("Configs/CNFPlayers.json"), "Configs/CNFPlayers");
  auto minimap = SCRMinimap::Parse(ReadContent("Configs/CNFMinimap.json"), "Configs/CNFMinimap");
  EXPECT_FALSE(minimap->playerMarker.empty());
  EntitySaveLoader blueprints(h.engine().resources());
  // Parsing looks at one file at a time. This step takes weapons, players and resources together,
  // so it can find references that do not resolve.
  EXPECT_NO_THROW(CheckCombatConfig(*weapons, *players, h.engine().resources(), blueprints));

  // Every rarity in each pack, and each weapon of a higher rarity out-damages (per second) every weapon of
  // the rarity below it.
  for (int pack = 0; pack < 2; ++pack) {
    // Starts again for each pack, so the two heroes' weapons are not compared with each other. At
    // 0 the lowest rarity only has to do some damage.
    float bestBelow = 0;
    for (int rarity = 0; rarity < 3; ++rarity) {
      const auto list = weapons->WeaponsRare(rarity, pack);
      // Without this stop an empty rarity would pass: `worst` would stay at 1e9, and the next
      // rarity would then be compared with 0.
      ASSERT_FALSE(list.empty()) << "pack " << pack << " rarity " << rarity;
      float worst = 1e9f, best = 0;
      for (const SCRWeapon* w : list) {
        // Null for a melee weapon, which then counts as one hit per attack. A shooting weapon
        // multiplies by its shots: damage 10 at rate 4 with 3 shots is 120 per second.
        const auto* shoot = dynamic_cast<const SCRWeaponShoot*>(w);
        const float dps = static_cast<float>(w->avgDamage) * w->fireRate * (shoot ? shoot->countShoots : 1);
        worst = std::min(worst, dps);
        best = std::max(best, dps);
      }
      // Compares the weakest weapon of this rarity with the strongest of the one below, so the
      // ranges may not overlap or even touch.
      EXPECT_GT(worst, bestBelow) << "pack " << pack << " rarity " << rarity;
      bestBelow = best;
    }
  }

  // A catalogue filled by hand with the parsed objects, so the installation uses exactly the data
  // checked above. The installed look-ups belong to this content, so it has to stay alive while
  // they are called.
  auto content = std::make_shared<ContentCatalogue>();
  content->Put(weapons);
  content->Put(players);
  InstallCombatCatalogues(*content, *Contexts::sharedInstance().global);
  EXPECT_TRUE(SaveCatalogue::current().hasWeapon(weapons->_weapons[0].weapons[0]->id));
  EXPECT_FALSE(SaveCatalogue::current().hasWeapon(-12345));
  EXPECT_EQ(SaveCatalogue::current().heroCount, 2);
}

// The console's "giveweapon" learns from the shipped catalogue which hero a weapon belongs to.
TEST(ShippedCombatConfig, TheConsoleFindsEachWeaponsHero) {
  quarnel::testing::HarnessOptions options;
  options.contentDir = SourceContent();
  quarnel::testing::EngineHarness h(options);
  GameRegistry registry;
  RegisterCombat(registry);
  // A reference into the shared hooks, not a copy. It must be used before the hooks are reset at
  // the end of the test.
  const auto& weaponType = ConsoleHooks::installed().weaponType;
  ASSERT_TRUE(weaponType);
  for (int pack = 0; pack < 2; ++pack)
    for (const auto& weapon : SCRWeapons::Instance()._weapons[static_cast<std::size_t>(pack)].weapons)
      EXPECT_EQ(weaponType(weapon->id), pack) << weapon->id;
  // An unknown id must throw, because returning a pack number would give the weapon to the wrong
  // hero.
  EXPECT_THROW(weaponType(-12345), quarnel::Error);
  // The hooks outlive the test and its engine, so they are emptied here to keep later tests from
  // calling into this registration.
  ConsoleHooks::installed() = {};
}

TEST(ShippedCombatConfig, AModelWithoutGunComposerStopsTheLoad) {
  quarnel::testing::EngineHarness h;
  h.WriteContent("Weapons/Bare.json", R"({"kind": "template", "root": {"name": "Bare"}})");
  // Parsing succeeds because it does not open the model. The name "Bare" is resolved to
  // "Weapons/Bare" only in the cross-check, which is where the load has to stop.
  auto weapons = SCRWeapons::Parse(
      Catalogue(R"({"weapons": [{"kind": "shoot", "id": 7, "objPath": "Bare", "speedBullet": 10}]})"), "f");
  auto players = SCRPlayer::Parse(
      R"({"kind": "config", "type": "SCRPlayer", "fields": {"players": [{"playerGo": "H", "health": 1}]}})",
      "p");
  EntitySaveLoader blueprints(h.engine().resources());
  try {
    CheckCombatConfig(*weapons, *players, h.engine().resources(), blueprints);
    ADD_FAILURE() << "accepted a model without GunComposer";
  } catch (const quarnel::Error& e) {
    // Matching the full text, with weapon id and path, makes sure that the missing component
    // caused the error. The test writes no model for hero "H" either, so a bare check for a throw
    // could pass for another reason.
    EXPECT_NE(std::string(e.what()).find("weapon 7: the model \"Weapons/Bare\" has no GunComposer"),
              std::string::npos)
        << e.what();
  }
}
