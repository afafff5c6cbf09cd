/*
 * Follows an enemy entry from JSON text to a weapon entity. The parsing tests feed small documents
 * to SCREnemiesConfig::Parse and read either the typed result or the error text. The reference
 * test hands CheckReferences plain predicates, so it needs neither files nor an engine. The weapon
 * tests skip JSON: they fill a weapon struct by hand, apply it to a fresh entity with
 * SetWeaponEntity and read the components back. Those last tests share the global Contexts
 * instance, so their fixture resets it before and after each one.
 */
#include <gtest/gtest.h>

#include <string>

#include "ai/config/SCREnemiesConfig.h"
#include "data/ContextsRoot.h"
#include "data/generated/Game/Game.h"
#include "data/generated/components/GameSceneComponents.h"
#include "data/generated/components/GameWeaponComponents.h"
#include "platform/core/Error.h"
#include "runtime/blueprints/EntitySaveLoader.h"
#include "tests/support/EngineHarness.h"

namespace {

// Pastes the text into the array as it stands, so the argument must be a complete JSON object.
// With a single object the entry sits at index 0, which is the index the error test looks for.
std::string Document(const std::string& enemy) {
  return R"({"kind": "config", "type": "SCREnemiesConfig", "fields": {"enemies": [)" + enemy +
         R"(], "bosses": []}})";
}

// Both blueprint lists are empty, so this entry names no blueprint. ReferencesMustExist relies on
// that when it passes a blueprint predicate that rejects everything.
constexpr const char* kRanged = R"({"id": 3, "assetPath": "Enemies/Common", "type": "AiCommonType",
  "health": 40, "moveSpeed": 1.2, "rangeShot": 8, "rewardsExp": 5,
  "rate": {"itemDrop": 0.05, "money": 4, "commonRarity": 1, "rareRarity": 0.2, "epicRarity": 0.05},
  "weapon": {"kind": "range", "blueprints": [], "critChance": 0.1, "critDamage": 1.5, "damage": 10,
             "speedAttack": 2, "soundShot": ["EnemyShot"], "bulletString": "Projectiles/EnemyBullet",
             "countShoots": 1, "effectString": "", "scatter": 5, "speedBullet": 12, "ignore": 0},
  "enemiesBlueprints": []})";

TEST(EnemiesConfigTest, ReadsEveryField) {
  auto config = SCREnemiesConfig::Parse(Document(kRanged), "Configs/CNFEnemiesList");
  ASSERT_EQ(config->enemies.size(), 1u);
  const SCREnemiesConfig::Enemy& e = config->enemies[0];
  EXPECT_EQ(e.id, 3);
  EXPECT_EQ(e.assetPath, "Enemies/Common");
  EXPECT_EQ(e.type, "AiCommonType");
  EXPECT_FLOAT_EQ(e.health, 40);
  EXPECT_FLOAT_EQ(e.moveSpeed, 1.2f);
  EXPECT_FLOAT_EQ(e.rangeShot, 8);
  EXPECT_EQ(e.rewardsExp, 5);
  EXPECT_FLOAT_EQ(e.rate->rareRarity, 0.2f);
  // The entry holds its weapon through a base pointer and "kind" decides the class behind it. The
  // cast proves that "range" gave the ranged class, and the ASSERT stops the test before a null
  // pointer is read.
  const auto* range = dynamic_cast<const SCREnemyWeaponRange*>(e.weapon.get());
  ASSERT_NE(range, nullptr);
  EXPECT_EQ(range->bulletString, "Projectiles/EnemyBullet");
  EXPECT_FLOAT_EQ(range->speedBullet, 12);
  EXPECT_FLOAT_EQ(range->scatter, 5);
  EXPECT_EQ(range->soundShot, std::vector<std::string>{"EnemyShot"});
}

TEST(EnemiesConfigTest, RefusesABadEntryNamingIt) {
  // Pairs an entry with a fragment its error must contain. Zero and -1 are both listed for
  // speedAttack because the bound is strict: a check that refused only negatives would let 0
  // through. The last rows have well-formed weapons of the wrong kind for their AI type.
  const struct {
    const char* entry;
    const char* message;
  } cases[] = {
      {R"({"assetPath": "E", "type": "AiCommon", "weapon": {"kind": "melee", "speedAttack": 1}})",
       "AI type key"},
      {R"({"assetPath": "E", "type": "AiMeleeType"})", "\"weapon\" is missing"},
      {R"({"assetPath": "E", "type": "AiMeleeType", "weapon": {"kind": "melee", "speedAttack": 0}})",
       "\"speedAttack\" must be above 0"},
      {R"({"assetPath": "E", "type": "AiMeleeType", "weapon": {"kind": "melee", "speedAttack": -1}})",
       "\"speedAttack\" must be above 0"},
      {R"({"assetPath": "E", "type": "AiCommonType", "weapon": {"kind": "range", "speedAttack": 1,
          "bulletString": "B", "speedBullet": 0}})",
       "\"speedBullet\" must be above 0"},
      {R"({"assetPath": "E", "type": "AiCommonType", "weapon": {"kind": "bow", "speedAttack": 1}})",
       "\"kind\" must be"},
      {R"({"assetPath": "E", "type": "AiMeleeType", "weapon": {"kind": "melee", "speedAttack": "fast"}})",
       "must be a number"},
      {R"({"type": "AiMeleeType", "weapon": {"kind": "melee", "speedAttack": 1}})", "\"assetPath\""},
      {R"({"assetPath": "E", "type": "AiMeleeType", "health": 0, "weapon": {"kind": "melee", "speedAttack": 1}})",
       "\"health\""},
      {R"({"assetPath": "E", "type": "AiClockBoss", "weapon": {"kind": "melee", "speedAttack": 1}})",
       "\"AiClockBoss\" needs a \"range\" weapon"},
      {R"({"assetPath": "E", "type": "AiIllusionist", "weapon": {"kind": "melee", "speedAttack": 1}})",
       "\"AiIllusionist\" needs a \"range\" weapon"},
      {R"({"assetPath": "E", "type": "AiFatBoss", "weapon": {"kind": "range", "speedAttack": 1,
          "bulletString": "B", "speedBullet": 5}})",
       "\"AiFatBoss\" needs a \"melee\" weapon"},
  };
  for (const auto& c : cases) {
    try {
      SCREnemiesConfig::Parse(Document(c.entry), "Configs/CNFEnemiesList");
      // Reached only when Parse returns normally. ADD_FAILURE doesn't end the test, so the
      // remaining cases still run and report.
      ADD_FAILURE() << "accepted " << c.entry;
    } catch (const quarnel::Error& e) {
      const std::string message = e.message();
      // The message must lead to the culprit: source name, list and index, here entry 0 of
      // "enemies", followed by the specific reason.
      EXPECT_NE(message.find("Configs/CNFEnemiesList: enemies 0"), std::string::npos) << message;
      EXPECT_NE(message.find(c.message), std::string::npos) << message;
    }
  }
  // These two fail at document level, one as broken JSON and one by its type name, so there is no
  // entry index to look for and only the exception type is checked.
  EXPECT_THROW(SCREnemiesConfig::Parse("{", "Configs/CNFEnemiesList"), quarnel::Error);
  EXPECT_THROW(SCREnemiesConfig::Parse(R"({"kind": "config", "type": "Other", "fields": {}})", "x"),
               quarnel::Error);
}

TEST(EnemiesConfigTest, ReferencesMustExist) {
  auto config = SCREnemiesConfig::Parse(Document(kRanged), "Configs/CNFEnemiesList");
  // CheckReferences takes a resource predicate first and a blueprint predicate second. Swapping
  // the two would make the first call below fail, since the entry does name resources.
  auto none = [](const std::string&) { return false; };
  auto all = [](const std::string&) { return true; };
  EXPECT_NO_THROW(config->CheckReferences("f", all, none));
  // Only the bullet path is denied, so an error naming bulletString shows that this field itself
  // is looked up.
  try {
    config->CheckReferences(
        "f", [](const std::string& p) { return p != "Projectiles/EnemyBullet"; }, none);
    ADD_FAILURE();
  } catch (const quarnel::Error& e) {
    EXPECT_NE(e.message().find("bulletString"), std::string::npos) << e.message();
  }
  // Edits the parsed config in place. The check reads the current fields, so the same call that
  // passed above must now throw on the blueprint side.
  config->enemies[0].enemiesBlueprints = {"Missing"};
  EXPECT_THROW(config->CheckReferences("f", all, none), quarnel::Error);
}

class EnemyWeaponTest : public ::testing::Test {
 protected:
  // Members are built before this body runs, so the harness is ready to take the file.
  // MeleeWeaponThenBlueprintsThenSounds loads this blueprint by its name.
  EnemyWeaponTest() {
    h.WriteContent("Blueprints/EnemyHoming.json", R"({"Name": "EnemyHoming", "Context": "Game",
        "Components": {"Homing": {"target": -1, "homingSpeed": 2.0}}})");
    Contexts::sharedInstance().Reset();
  }
  // Runs before the members are destroyed, so the entities are dropped while the engine is still
  // alive.
  ~EnemyWeaponTest() override { Contexts::sharedInstance().Reset(); }
  GameEntity* Entity() { return Contexts::sharedInstance().game->CreateEntity(); }

  // Must stay declared above loader, which takes its resources from this harness on construction.
  quarnel::testing::EngineHarness h;
  EntitySaveLoader loader{h.engine().resources()};
};

TEST_F(EnemyWeaponTest, RangedWeaponScalesOnlyTheDamage) {
  SCREnemyWeaponRange weapon;
  weapon.damage = 10;
  weapon.speedAttack = 2;
  weapon.critChance = 0.25f;
  weapon.critDamage = 1.5f;
  weapon.speedBullet = 12;
  weapon.bulletString = "Projectiles/EnemyBullet";
  weapon.countShoots = 3;
  weapon.scatter = 7;
  GameEntity* w = Entity();
  // The last argument multiplies damage alone: 10 * 0.3 = 3, while the rate, crit and bullet
  // values below come through as set. The call returns the entity it was given.
  EXPECT_EQ(weapon.SetWeaponEntity(Contexts::sharedInstance(), nullptr, w, loader, 0.3f), w);
  EXPECT_FLOAT_EQ(w->weapon()->Damage(), 3);
  EXPECT_FLOAT_EQ(w->weapon()->SpeedAttack(), 2);
  EXPECT_FLOAT_EQ(w->weapon()->CritChance(), 0.25f);
  EXPECT_FLOAT_EQ(w->weapon()->CritDamage(), 1.5f);
  EXPECT_FLOAT_EQ(w->weapon()->speedBullet, 12);
  EXPECT_EQ(w->weapon()->bulletName, "Projectiles/EnemyBullet");
  EXPECT_EQ(w->weapon()->countShots, 3);
  EXPECT_FLOAT_EQ(w->weapon()->angleScatter, 7);
  ASSERT_TRUE(w->hasIgnoreLayers());  // also with an empty mask
  EXPECT_EQ(w->ignoreLayers()->layermask, 0);
  // Present even though the test never sets an effect, whereas an empty sound list leaves the
  // sound component out.
  ASSERT_TRUE(w->hasWeaponEffect());
  EXPECT_FALSE(w->hasSoundShot());
  EXPECT_FALSE(w->hasMeleeWeapon());
}

TEST_F(EnemyWeaponTest, MeleeWeaponThenBlueprintsThenSounds) {
  SCREnemyWeaponMelee weapon;
  weapon.damage = 20;
  weapon.speedAttack = 0.5f;
  weapon.blueprints = {"EnemyHoming"};
  weapon.soundShot = {"Swing", "Swing2"};
  GameEntity* w = Entity();
  weapon.SetWeaponEntity(Contexts::sharedInstance(), nullptr, w, loader, 1);
  EXPECT_FLOAT_EQ(w->meleeWeapon()->Damage(), 20);
  EXPECT_FLOAT_EQ(w->meleeWeapon()->SpeedAttack(), 0.5f);
  // The struct has no homing setting of its own here, so this component can only come from the
  // EnemyHoming blueprint.
  EXPECT_TRUE(w->hasHoming());
  ASSERT_TRUE(w->hasSoundShot());
  EXPECT_EQ(*w->soundShot()->shotAudio, (std::vector<std::string>{"Swing", "Swing2"}));
  EXPECT_EQ(w->soundShot()->currentAudio, 0);
  EXPECT_FALSE(w->hasWeapon());

  // Applied to a new entity so that nothing left from the first call can hide the failure. An
  // unknown blueprint must throw and not be skipped.
  weapon.blueprints = {"NoSuchBlueprint"};
  EXPECT_ANY_THROW(weapon.SetWeaponEntity(Contexts::sharedInstance(), nullptr, Entity(), loader, 1));
}

}  // namespace
