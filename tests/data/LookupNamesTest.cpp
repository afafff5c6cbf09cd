/*
 * Checks the generated component tables: the slot each component name takes in its context, the
 * lookup from blueprint names to slots, and the reading of blueprint JSON into component records.
 * A slot number is an index into both componentNames and componentTypes, so the two tables must
 * agree on it. The record tests go from slot to table entry, then through create and read, and
 * look at the typed record that comes out. Error messages are compared word for word.
 */
#include <gtest/gtest.h>

#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "data/ContextsRoot.h"
#include "data/generated/Audio/Audio.h"
#include "data/generated/Game/Game.h"
#include "data/generated/Global/Global.h"
#include "data/generated/Input/Input.h"
#include "data/generated/TotalGame/TotalGame.h"
#include "data/generated/Ui/Ui.h"
#include "data/generated/components/GameAiComponents.h"
#include "data/generated/components/GameArenaComponents.h"
#include "data/generated/components/GameBoosterComponents.h"
#include "data/generated/components/GameCharacterComponents.h"
#include "data/generated/components/GameSceneComponents.h"
#include "data/generated/components/GameWeaponComponents.h"
#include "data/generated/components/GlobalComponents.h"
#include "data/generated/components/TotalgameComponents.h"
#include "data/generated/components/UiComponents.h"
#include "platform/engine/Json.h"

namespace {

// Splits on whitespace of any length, so the space at the end of each expected list adds no empty
// word.
std::vector<std::string> Words(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

struct NameList {
  const char* context;
  // A view into the generated table, not a copy.
  std::span<const std::string> generated;
  const char* expected;  // the slot lists as they must come out, in slot order
};

TEST(ComponentsLookupTest, NamesOfAllSixContextsAreTheSpecifiedSlotLists) {
  // The compiler joins neighbouring string literals, so each line ends in a space to keep its last
  // name apart from the first name of the next line. The position of a name is its slot: in the
  // Game list AddCustomFeature is 0 and AIAttack is 4.
  const NameList lists[] = {
      {"Audio", AudioComponentsLookup::componentNames,
       "Audio AudioDestroyEntityListener AudioListener AudioSettings DestroyEntity Init SetSound Sound "},
      {"Game", GameComponentsLookup::componentNames,
       "AddCustomFeature AIActivated AIActivatedListener AiAggresiveState AIAttack AiClock AiClockShoot "
       "AiClockSkill AICommon AI AIEndedAttack AIFindWay AIInspect AiMelee AIMeleeAttack AiScoutingState "
       "AIShootAttack AISniper AiStateTimer AISuicide AITeleport Animation AnimationMove "
       "AnimCatchedCustomEvent AnimCatcher AnimEvent AnimMove AnimShoot AnyBoosterChooseListener "
       "AnyBossActivatedListener AnyBossKilledListener AnyDeadEnemyListener AnyDeathMatchArenaListener "
       "AnyFinishStageListener AnyGameStateListener AnySkillCooldownListener AnyUltimateProgressListener "
       "ArenaActivated Arena ArenaSpawnEnemies ArenaWon AttachEntities AttackAnimState Audio AudioPoint "
       "BoosterChanceReflect BoosterChoose BoosterExplosion BoosterTaken BoosterVampiric BossActivated "
       "BossArena Boss BossKilled BuffAbsorb BuffAttackSpeed Buff BuffImmun Bullet BulletCritHelpers "
       "BulletGener Camera CameraFollow Character CharacterShoot CharacterTarget ChildPosition "
       "CollectedReward CollectReward Collider Collision CollisionInfo ConusWeapon CritDamage "
       "CurrentStage CustomMovement DamageArea DamageDeal DamageDealer DamageObj DamageTo DamageTweener "
       "Dead DeadEnemy DeadGenerator DeadListener DeathMatchArena Debug DestroyEntity Difficult Disable "
       "DisableDelay DisableObject TweenObj ElectricGraph EndOfGame EnemyReward EntityOwner FatBoss "
       "FatBossJump FatBossPush FatBossSkill FinishGame FinishStage FollowObj FullDestroy FullDisable "
       "GameAnyDifficultListener GameDestroyEntityListener GameHealthListener GameObj GameState "
       "HealthBoost HealthBoostListener Health Homing IdCollider Id IgnoreLayers "
       "IllusionistCircleMovement Illusionist IllusionistInspect IllusionistMultiple IllusionistPartial "
       "IllusionistShockWave IllusionistSpawnHelp LifeTime Line LineRenderer LoadAsset LocationConfig "
       "LockTarget MeleeAnimAttack MeleeAttack MeleeAttackEnded MeleeAttackPoint MeleeCheck "
       "MeleeCollision MeleeTrail MeleeType MeleeWeapon MinimapCamer MovementCharacter MultipleShoots "
       "NavMeshAgent NavMeshObstacle Player Pool PoolObj Position PrepareShoot RadiusDamage RadiusUlti "
       "RageGo RageUse RegisteCustomWeapon RegisterEnemy Renderer Revive Reward RewardCrystal RewardExp "
       "RewardObj Rigidbody RoomObj Rotation SavingData SelfSyncPos SetDamage SetSound Shake "
       "SkillCooldown Sound SoundShot SpawnArenaEnemies Spawner SplitBullet SuicideWarning SyncPosition "
       "Testttt Time TimeDelta Trail TransformStraight TriggerCollision UiFollowTransform "
       "UltimateProgress UltimateSkill UseSkill UsingUltimate View VirtualCamera WatchDirection "
       "WeaponCharacter WeaponChoosen Weapon WeaponCooldown WeaponDamageDeal WeaponEffect WeaponHolder "
       "WeaponMelee WeaponOwner WeaponRegisterBullets WeaponShootPoint WeaponSinusWobble WorldCanvas "},
      {"Global", GlobalComponentsLookup::componentNames,
       "AnalyticsEvent AnyBoughtShopListener AnyChoosenHeroListener AnyControllsListener "
       "AnyDailyTaskListener AnyLevelListener AnyLevelStatsListener AnyMoneyListener AnyPremiumListener "
       "AnyShopListener AnyWeaponsEquipListener BackActions BoughtShop Buy ChestProgress ChoosenHero "
       "CloudProgress Controlls DailyTask DestroyEntity Difficult Enumerator FocusStatus "
       "GlobalAnyDifficultListener GlobalDestroyEntityListener GraphicsTier Level LevelStats Loaded "
       "LoadedScene Location Lootbox MinusWeapon Money PauseStatus Premium RewardChest Shop Upgrade "
       "WeaponsEquip WeaponToInventory "},
      {"Input", InputComponentsLookup::componentNames,
       "DestroyEntity InputDestroyEntityListener MoveInput ShootInput UltimateInput WatchDirInput "},
      {"TotalGame", TotalGameComponentsLookup::componentNames,
       "AllRewards AnyAllRewardsListener BoosterAdd BoosterChanceReflect Booster BoosterCritDamage "
       "BoosterDamage BoosterExplosion BoosterHealth BoosterHelper BoosterMoney BoosterSkillCooldown "
       "BoosterVampiric CollectedExp CollectedMoney DeathMatch DestroyEntity EnemiesKilled Health "
       "Location Revive TotalGameDestroyEntityListener TotalGameHealthListener "},
      {"Ui", UiComponentsLookup::componentNames,
       "Animation AnimationIdleState AnyBoosterUiListener AnyChoosenObjListener "
       "AnyCraftBuildCompleteListener AnyCraftObjListener AnyCrossmenuStateListener "
       "AnyPauseInteractionsListener AnyPauseWindowListener AnyReviveCheckListener "
       "AnyReviveDecisionListener AnyUiChooseHeroIterListener AnyUiChooseHeroListener BoosterUi "
       "BoosterWindow BoosterWindowListener ButtonEvent Canvas ChoosenObj Close CraftBuildComplete "
       "CraftCancelClick CraftClick CraftObj CrossmenuState DestroyEntity Equip GUIChestInfo "
       "GUIChestOpen GUIChooseHero GUICloudSave GUICraft GUIDailyWindow GUIInventory GUILvlWindow "
       "GUISettings GUIShop Init PauseInteractions PauseWindow ResultWindow ReviveCheck ReviveDecision "
       "ReviveUi RewardTaken TaskComplete UiChooseHero UiChooseHeroIter UiDestroyEntityListener Window "},
  };
  for (const NameList& list : lists) {
    SCOPED_TRACE(list.context);
    // std::span has no equality operator, so the names are copied into a vector, which gtest can
    // compare and print.
    std::vector<std::string> generated(list.generated.begin(), list.generated.end());
    EXPECT_EQ(generated, Words(list.expected));
  }
}

TEST(ComponentsLookupTest, SpotChecksOfSlotsAndTotals) {
  // TweenObj stands outside the alphabetical order, between DisableObject and ElectricGraph, so
  // its slot is checked in the constant, the class name and the type.
  EXPECT_EQ(GameComponentsLookup::TweenObj, 93);
  EXPECT_EQ(GameComponentsLookup::componentTypes[93].className, "TweenObj");
  EXPECT_EQ(GameComponentsLookup::componentTypes[93].type, typeid(TweenObj));
  // The name table holds Health while the type is HealthComponent. The slots fit an order by class
  // name: HealthBoost at 112 comes before HealthComponent at 114, although Health alone would sort
  // first.
  EXPECT_EQ(GameComponentsLookup::Health, 114);
  EXPECT_EQ(GameComponentsLookup::componentNames[114], "Health");
  EXPECT_EQ(GameComponentsLookup::componentTypes[114].type, typeid(HealthComponent));
  EXPECT_EQ(GameComponentsLookup::HealthBoost, 112);
  EXPECT_EQ(GameComponentsLookup::Id, 117);
  EXPECT_EQ(GameComponentsLookup::WorldCanvas, 205);
  // The same effect puts BoosterChanceReflect before Booster, whose longer form BoosterComponent
  // sorts after it.
  EXPECT_EQ(TotalGameComponentsLookup::BoosterChanceReflect, 3);
  EXPECT_EQ(TotalGameComponentsLookup::Booster, 4);
  EXPECT_EQ(UiComponentsLookup::AnyUiChooseHeroIterListener, 11);
  EXPECT_EQ(UiComponentsLookup::AnyUiChooseHeroListener, 12);
  EXPECT_EQ(UiComponentsLookup::TaskComplete, 45);
  EXPECT_EQ(UiComponentsLookup::componentTypes[45].className, "TaskComplete");
  // Letter case does not count in the order: the s of WeaponsEquip comes before the T of
  // WeaponToInventory, where a plain byte comparison would put the capital first.
  EXPECT_EQ(GlobalComponentsLookup::WeaponsEquip, 39);
  EXPECT_EQ(GlobalComponentsLookup::WeaponToInventory, 40);

  // Slots start at 0, so a total is one more than the last slot: WorldCanvas at 205 gives 206, and
  // WeaponToInventory at 40 gives 41.
  EXPECT_EQ(GameComponentsLookup::TotalComponents, 206);
  EXPECT_EQ(InputComponentsLookup::TotalComponents, 6);
  EXPECT_EQ(UiComponentsLookup::TotalComponents, 50);
  EXPECT_EQ(GlobalComponentsLookup::TotalComponents, 41);
  EXPECT_EQ(TotalGameComponentsLookup::TotalComponents, 23);
  EXPECT_EQ(AudioComponentsLookup::TotalComponents, 8);
}

TEST(ComponentsLookupTest, ContextsDescribeThemselvesWithTheTables) {
  Contexts contexts;
  const auto& info = contexts.game->contextInfo();
  EXPECT_EQ(info.name, "Game");
  // An ASSERT, because the next line reads slot 114 and must not run on a shorter table.
  ASSERT_EQ(info.componentNames.size(), 206u);
  EXPECT_EQ(info.componentNames[114], "Health");
  EXPECT_EQ(info.componentTypes[93], typeid(TweenObj));
  EXPECT_EQ(contexts.ui->contextInfo().name, "Ui");
  EXPECT_EQ(contexts.totalGame->totalComponents(), 23);
}

struct BlueprintName {
  const char* name;
  int slot;                // -1: refused
  const char* named = "";  // a refused name as the error gives it: with one "Component" ending dropped
};

// A name matches with or without one Component ending, and its letters must match in case.
// HealthComponentComponent loses one ending and becomes HealthComponent, which is refused because
// the table holds Health; healthComponent becomes health, which differs in its first letter;
// HealthComp has no full ending to drop.
TEST(BlueprintNameTest, GameNamesResolveLetterForLetter) {
  const BlueprintName cases[] = {
      {"Health", 114},
      {"HealthComponent", 114},
      {"AIAttack", 4},
      {"AIAttackComponent", 4},
      {"TweenObj", 93},
      {"health", -1, "health"},
      {"healthComponent", -1, "health"},
      {"HealthComp", -1, "HealthComp"},
      {"HealthComponentComponent", -1, "HealthComponent"},
      {"Component", -1, ""},
      {"", -1, ""},
  };
  for (const BlueprintName& c : cases) {
    SCOPED_TRACE(c.name);
    // Slot 0 is a valid answer, so refusal is marked by -1 and the check is for zero or more.
    if (c.slot >= 0) {
      EXPECT_EQ(GameComponentsLookup::BlueprintIndex(c.name), c.slot);
      continue;
    }
    try {
      GameComponentsLookup::BlueprintIndex(c.name);
      // Reached only if the lookup did not throw.
      ADD_FAILURE() << "accepted";
    } catch (const quarnel::Error& e) {
      EXPECT_EQ(e.message(), std::string(c.named) + " is not in GameComponentsLookup");
    }
  }
}

TEST(BlueprintNameTest, TotalGameNamesUseTheirOwnTable) {
  EXPECT_EQ(TotalGameComponentsLookup::BlueprintIndex("BoosterComponent"), 4);
  EXPECT_EQ(TotalGameComponentsLookup::BlueprintIndex("BoosterMoney"), 10);
  // Player is a component of the Game context, so this table must refuse it, and the error names
  // this table and not Game's.
  try {
    TotalGameComponentsLookup::BlueprintIndex("PlayerComponent");
    ADD_FAILURE() << "accepted a Game-only name";
  } catch (const quarnel::Error& e) {
    EXPECT_EQ(e.message(), "Player is not in TotalGameComponentsLookup");
  }
}

class ComponentTypeTest : public ::testing::Test {
 protected:
  Contexts contexts;
  // Declared after contexts, because its initialiser needs the game context to exist.
  GameEntity* entity = contexts.game->CreateEntity();

  // Makes a record for the slot through the table entry and fills it from the JSON; nothing here
  // adds it to the entity. An error thrown by the reading goes through to the caller, which the
  // bad-field test relies on. The result is a base pointer that callers convert with static_cast,
  // which is not checked at run time, so the slot and the cast type must belong together.
  quarnel::ecs::IComponent* Read(int slot, const char* json) {
    const ComponentType& type = GameComponentsLookup::componentTypes[slot];
    quarnel::ecs::IComponent* record = type.create(*entity, slot);
    type.read(quarnel::ParseJson(json, "test"), *record);
    return record;
  }
};

TEST_F(ComponentTypeTest, BlueprintFieldsReadIntoAFreshRecordKeepingDefaults) {
  // Only value is given, so damageCoof must keep its default of 1.
  auto* reflect = static_cast<BoosterChanceReflect*>(
      Read(GameComponentsLookup::BoosterChanceReflect, R"({"value":0.25})"));
  EXPECT_FLOAT_EQ(reflect->value, 0.25f);
  EXPECT_FLOAT_EQ(reflect->damageCoof, 1.0f);

  auto* helpers = static_cast<BulletCritHelpers*>(
      Read(GameComponentsLookup::BulletCritHelpers, R"({"count":3,"coofDamage":0.4})"));
  EXPECT_EQ(helpers->count, 3);
  EXPECT_FLOAT_EQ(helpers->coofDamage, 0.4f);

  // Here id is left out and stays at its default of -1, not 0.
  auto* reward =
      static_cast<CollectedRewardComponent*>(Read(GameComponentsLookup::CollectedReward, R"({"value":7})"));
  EXPECT_EQ(reward->id, -1);
  EXPECT_EQ(reward->value, 7);

  // A nested object fills a vector field. The JSON key follows the field's own spelling, here
  // Value with a capital V.
  auto* position = static_cast<PositionComponent*>(
      Read(GameComponentsLookup::Position, R"({"Value":{"x":1,"y":2,"z":3}})"));
  EXPECT_EQ(position->Value(), (quarnel::Vector3{1, 2, 3}));

  auto* weapon = static_cast<WeaponComponent*>(
      Read(GameComponentsLookup::Weapon, R"({"Damage":20,"countShots":3,"bulletName":"Bullets/B"})"));
  EXPECT_FLOAT_EQ(weapon->Damage(), 20);
  EXPECT_EQ(weapon->countShots, 3);
  EXPECT_EQ(weapon->bulletName, "Bullets/B");

  // The list sits behind a pointer that the read has to fill, so the pointer is checked before it
  // is dereferenced.
  auto* sound = static_cast<SoundShot*>(Read(GameComponentsLookup::SoundShot, R"({"shotAudio":["A","B"]})"));
  ASSERT_TRUE(sound->shotAudio);
  EXPECT_EQ(*sound->shotAudio, (std::vector<std::string>{"A", "B"}));
}

TEST_F(ComponentTypeTest, FreshRecordFromThePoolHasConstructorDefaults) {
  // The values 5, 6 and 7 differ from the defaults -1, 0 and 0. If create handed out the pooled
  // record as it was left, they would show up below, because an empty JSON object sets no field.
  entity->AddCollectedReward(5, 6, 7);
  entity->RemoveCollectedReward();  // the record goes to the pool with its values
  auto* reward = static_cast<CollectedRewardComponent*>(Read(GameComponentsLookup::CollectedReward, "{}"));
  EXPECT_EQ(reward->id, -1);
  EXPECT_EQ(reward->value, 0);
  EXPECT_EQ(reward->level, 0);
}

// Each message starts with the class name, followed by the field where one is at fault, so it
// gives the place as well as the reason.
TEST_F(ComponentTypeTest, BadBlueprintFieldsFailClearly) {
  struct Bad {
    int slot;
    const char* json;
    const char* message;
  };
  // typeDeath is an int: 1.5 fails for its fraction, while 1e12 is whole but beyond the largest
  // 32-bit value, 2147483647. The view and entity fields have no form in data, so null and 3 are
  // both refused.
  const Bad cases[] = {
      {GameComponentsLookup::Health, R"({"hp":1})", "HealthComponent.hp: not a field of HealthComponent"},
      {GameComponentsLookup::Health, R"({"value":"full"})", "HealthComponent.value: expected a number"},
      {GameComponentsLookup::Dead, R"({"typeDeath":1.5})", "DeadComponent.typeDeath: expected an integer"},
      {GameComponentsLookup::Dead, R"({"typeDeath":1e12})", "DeadComponent.typeDeath: integer out of range"},
      {GameComponentsLookup::SpawnArenaEnemies, R"({"effect":1})",
       "SpawnArenaEnemiesComponent.effect: expected true or false"},
      {GameComponentsLookup::View, R"({"view":null})", "ViewComponent.view: cannot be read from data"},
      {GameComponentsLookup::SetDamage, R"({"entity":3})",
       "SetDamageComponent.entity: cannot be read from data"},
      {GameComponentsLookup::Health, R"([1,2])", "HealthComponent: expected an object"},
  };
  for (const Bad& c : cases) {
    SCOPED_TRACE(c.json);
    try {
      Read(c.slot, c.json);
      ADD_FAILURE() << "accepted";
    } catch (const quarnel::Error& e) {
      EXPECT_EQ(e.message(), c.message);
    }
  }
}

}  // namespace
