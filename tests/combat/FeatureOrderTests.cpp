#include "combat/RegisterCombat.h"
#include "runtime/core/GameRegistry.h"
#include "runtime/core/PendingSystem.h"
#include "tests/combat/CombatFixture.h"

namespace {

class FeatureOrderTest : public CombatFixture {
 protected:
  FeatureOrderTest() { RegisterCombat(registry); }

  std::vector<std::string> Members(const char* feature) {
    auto made = registry.Make(feature, "combat", contexts(), services);
    auto* tree = dynamic_cast<SystemTree*>(made.get());
    EXPECT_NE(tree, nullptr) << feature;
    return tree ? MemberNames(*tree) : std::vector<std::string>{};
  }

  GameRegistry registry;
};

}  // namespace

TEST_F(FeatureOrderTest, FeaturesHoldTheirMembersInOrder) {
  EXPECT_EQ(Members("InputFeature"), (std::vector<std::string>{"WatchPlayerInputSystem", "MovementPlayerInputSystem",
                                                               "ShootPlayerInputSystem", "UltimateInputSystem"}));
  EXPECT_EQ(Members("ControllsStickFeature"), std::vector<std::string>{"ControllsStickSystem"});
  EXPECT_EQ(Members("PlayerFeature"),
            (std::vector<std::string>{"InitPlayerSystem", "PlayerDeadSystem", "PlayerReviveSystem",
                                      "CreateMinimapPlayer", "PlayerWeaponSystem", "SkillCooldownSystem",
                                      "SkillCheckSystem", "UseSkillSystem", "LockTargetSystem", "InitHealthPlayer",
                                      "RevivePlayerData", "HealthTotalSystem", "RageVisualSystem"}));
  EXPECT_EQ(Members("CharacterFeature"),
            (std::vector<std::string>{"CharacterWatchSystem", "CharacterShootRechargeSystem", "CheckHealthSystem",
                                      "RotationAnimSystem", "DeadSystem", "SkillExplosionSystem",
                                      "UltiAddElectricSystem", "MoveCharacterSystem", "WatchCharacterSystem",
                                      "AnimationCharacterSystem", "CharacterDamageOwnerSystem"}));
  // Burst fire stands before WeaponShootPrepare so that its wishes release shots.
  EXPECT_EQ(Members("WeaponFeature"),
            (std::vector<std::string>{"RegisterWeaponsSystem", "WeaponPreRegisterBullets",
                                      "WeaponMultipleShootsSystem", "WeaponShootPrepare", "WeaponCharShootSystem",
                                      "WeaponShootSystem", "WeaponRegisterBulletsSystem", "WeaponWobbleSystem",
                                      "WeaponBulletHomingSystem", "WeaponBulletSplitSystem", "WeaponHelpersSystem",
                                      "WeaponAnimSystem", "WeaponStopAnimSystem", "WeaponShootDir",
                                      "SplitBulletSystem", "ShootEffectSystem"}));
  EXPECT_EQ(Members("ModificatorFeature"),
            (std::vector<std::string>{"DamageAreaSystem", "DeadGeneratorSystem", "HomingFindSystem", "HomingSystem",
                                      "AnimationCustomSystem", "RewardToPlayerSystem", "SplashConusSystem",
                                      "RadiusDamageSystem", "CollectRewardSystem", "BulletCritHelperSystem",
                                      "VampiricSystem", "DamageDealSystem", "AttackSpeedBuff", "BuffAbsorbSystem",
                                      "BuffReflectSystem", "BuffAnimSystem"}));
}

TEST_F(FeatureOrderTest, FixedMembersAreRegisteredAndOthersTakeTheirPlaceByName) {
  for (const char* name : {"CheckCollisionSystem", "StraightTransformSystem", "BulletCollisionSystem",
                           "BulletHitGenerSystem"}) {
    auto member = registry.Make(name, "combat", contexts(), services);
    EXPECT_EQ(dynamic_cast<PendingSystem*>(member.get()), nullptr) << name;
    EXPECT_EQ(SystemName(*member), name);
  }
  // A later area registers a member by name and it appears inside the combat feature.
  registry.Register("HomingSystem", [](Contexts&, Services&) { return std::make_shared<SystemTree>("homing"); });
  const auto names = Members("ModificatorFeature");
  EXPECT_EQ(names[3], "homing");
}
