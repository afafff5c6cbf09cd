/*
 * Checks that the combat registry builds its features by name with their systems in a fixed order.
 * The fixture copies the source content into the test's own content store and then registers
 * combat. A test asks the registry for a feature, reads it as a SystemTree and compares the member
 * names one by one. Two further tests cover a broken weapon configuration, which must throw while
 * the feature is being made, and the filling of a member's place by a later registration.
 */
#include <filesystem>
#include <fstream>
#include <sstream>

#include "combat/RegisterCombat.h"
#include "combat/config/SCRPlayer.h"
#include "combat/config/SCRWeapons.h"
#include "platform/core/Error.h"
#include "runtime/core/GameRegistry.h"
#include "runtime/core/PendingSystem.h"
#include "tests/combat/CombatFixture.h"
#include "tests/support/SourceDir.h"

namespace {

std::filesystem::path SourceContent() {
  return quarnel::testing::SourceDir() / "content";
}

class FeatureOrderTest : public CombatFixture {
 protected:
  FeatureOrderTest() {
    // The shipped combat configuration, its weapon models and blueprints: the "Player" feature checks them.
    const auto content = SourceContent();
    for (const char* folder : {"Configs", "Weapons", "Blueprints"})
      for (const auto& file : std::filesystem::recursive_directory_iterator(content / folder)) {
        // The recursive walk also yields the directories themselves, which have no text to copy.
        if (!file.is_regular_file()) continue;
        std::ifstream in(file.path(), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        // The key is relative to the content root and uses forward slashes on every platform, for
        // example "Configs/CNFWeapons.json", the form a test uses to write over one file.
        h.WriteContent(std::filesystem::relative(file.path(), content).generic_string(), text.str());
      }
    RegisterCombat(registry);
  }
  ~FeatureOrderTest() override {}

  // Makes the feature and returns its member names as copies, since the tree lives only as long as
  // the local pointer. A result that is not a SystemTree fails the test and gives an empty list
  // instead of a null dereference; ASSERT_NE cannot be used in a function that returns a value.
  std::vector<std::string> Members(const char* feature) {
    auto made = registry.Make(feature, "combat", contexts(), services);
    auto* tree = dynamic_cast<SystemTree*>(made.get());
    EXPECT_NE(tree, nullptr) << feature;
    return tree ? MemberNames(*tree) : std::vector<std::string>{};
  }

  // Each test gets a new fixture and so its own registry, so a system registered by one test does
  // not reach the others through it.
  GameRegistry registry;
};

}  // namespace

TEST_F(FeatureOrderTest, FeaturesHoldTheirMembersInOrder) {
  // The comparison covers order as well as content, so a moved, added or missing system fails it.
  // The extra parentheses keep the commas in the braces from splitting the macro's arguments.
  EXPECT_EQ(Members("InputFeature"),
            (std::vector<std::string>{"WatchPlayerInputSystem", "MovementPlayerInputSystem",
                                      "ShootPlayerInputSystem", "UltimateInputSystem"}));
  EXPECT_EQ(Members("ControllsStickFeature"), std::vector<std::string>{"ControllsStickSystem"});
  EXPECT_EQ(
      Members("PlayerFeature"),
      (std::vector<std::string>{"InitPlayerSystem", "PlayerDeadSystem", "PlayerReviveSystem",
                                "CreateMinimapPlayer", "PlayerWeaponSystem", "SkillCooldownSystem",
                                "SkillCheckSystem", "UseSkillSystem", "LockTargetSystem", "InitHealthPlayer",
                                "RevivePlayerData", "HealthTotalSystem", "RageVisualSystem"}));
  EXPECT_EQ(
      Members("CharacterFeature"),
      (std::vector<std::string>{"CharacterWatchSystem", "CharacterShootRechargeSystem", "CheckHealthSystem",
                                "RotationAnimSystem", "DeadSystem", "SkillExplosionSystem",
                                "UltiAddElectricSystem", "MoveCharacterSystem", "WatchCharacterSystem",
                                "AnimationCharacterSystem", "CharacterDamageOwnerSystem"}));
  // Burst fire stands before WeaponShootPrepare so that its wishes release shots.
  EXPECT_EQ(Members("WeaponFeature"),
            (std::vector<std::string>{
                "RegisterWeaponsSystem", "WeaponPreRegisterBullets", "WeaponMultipleShootsSystem",
                "WeaponShootPrepare", "WeaponCharShootSystem", "WeaponShootSystem",
                "WeaponRegisterBulletsSystem", "WeaponWobbleSystem", "WeaponBulletHomingSystem",
                "WeaponBulletSplitSystem", "WeaponHelpersSystem", "WeaponAnimSystem", "WeaponStopAnimSystem",
                "WeaponShootDir", "SplitBulletSystem", "MuzzleEffectRoomSystem", "ShootEffectSystem"}));
  EXPECT_EQ(Members("ModificatorFeature"),
            (std::vector<std::string>{
                "DamageAreaSystem", "DeadGeneratorSystem", "HomingFindSystem", "HomingSystem",
                "AnimationCustomSystem", "RewardToPlayerSystem", "SplashConusSystem", "RadiusDamageSystem",
                "CollectRewardSystem", "BulletCritHelperSystem", "VampiricSystem", "DamageDealSystem",
                "AttackSpeedBuff", "BuffAbsorbSystem", "BuffReflectSystem", "BuffAnimSystem"}));
}

TEST_F(FeatureOrderTest, ABrokenConfigurationStopsThePlaySceneStart) {
  // Written after the constructor's copy, so this text is in place when the feature is made. A
  // speed of 0 is the boundary case, as the check demands a value above 0.
  h.WriteContent("Configs/CNFWeapons.json",
                 R"({"kind": "config", "type": "SCRWeapons", "fields": {"_weapons": [
      {"weapons": [{"kind": "shoot", "id": 4, "objPath": "Pistol", "speedBullet": 0}]}]}})");
  try {
    registry.Make("PlayerFeature", "combat", contexts(), services);
    // Reached only when Make returns without throwing.
    ADD_FAILURE() << "the play scene started with a broken weapon catalogue";
  } catch (const quarnel::Error& e) {
    // Searches for a part of the message, so text around it may change, but the file, the indexes
    // counted from 0 and the field must be named.
    EXPECT_NE(
        std::string(e.what()).find("Configs/CNFWeapons: pack 0 weapon 0: \"speedBullet\" must be above 0"),
        std::string::npos)
        << e.what();
  }
}

TEST_F(FeatureOrderTest, FixedMembersAreRegisteredAndOthersTakeTheirPlaceByName) {
  for (const char* name :
       {"CheckCollisionSystem", "StraightTransformSystem", "BulletCollisionSystem", "BulletHitGenerSystem"}) {
    auto member = registry.Make(name, "combat", contexts(), services);
    // A null cast means the name gave a real system and not a PendingSystem.
    EXPECT_EQ(dynamic_cast<PendingSystem*>(member.get()), nullptr) << name;
    EXPECT_EQ(SystemName(*member), name);
  }
  // A later area registers a member by name and it appears inside the combat feature.
  registry.Register("RewardToPlayerSystem",
                    [](Contexts&, Services&) { return std::make_shared<SystemTree>("reward"); });
  // The feature is made after the registration above, so it picks up the new maker.
  const auto names = Members("ModificatorFeature");
  // Index 5 is the place of "RewardToPlayerSystem" in the list expected above; the tree shows
  // there under its own name, "reward".
  EXPECT_EQ(names[5], "reward");
}
