/*
 * Builds combat's branches of the system tree, one constructor per branch, by adding the systems
 * in a fixed order. Systems whose classes are included here are made directly. The others are
 * asked for by name from the GameRegistry, which lets a branch hold a place for a system without
 * depending on its class. The contexts and, where needed, the services are handed on to the
 * systems as they are made.
 */
#include "combat/CombatFeatures.h"

#include "combat/character/CharacterSystems.h"
#include "combat/config/SCRPlayer.h"
#include "combat/damage/DamageDealSystems.h"
#include "combat/damage/DeathSystems.h"
#include "combat/input/InputSystems.h"
#include "combat/player/PlayerSystems.h"
#include "combat/weapon/ShootSystems.h"
#include "combat/weapon/WeaponCreationSystems.h"
#include "runtime/core/ContentCatalogue.h"
#include "runtime/core/GameRegistry.h"
#include "runtime/core/Services.h"

using std::make_shared;

namespace {
// Labels handed to the registry beside a system's name, telling which area of the game the system
// belongs to.
constexpr const char* kNextCombat = "combat: melee, modifiers, skills, boosters";
constexpr const char* kLevels = "levels: rewards";
}  // namespace

// The registry is used only while the constructor runs; the feature itself keeps no reference to
// it.
PlayerFeature::PlayerFeature(Contexts& contexts, Services& services, const GameRegistry& registry)
    : SystemTree("Player") {
  Add(make_shared<InitPlayerSystem>(contexts, services));
  Add(make_shared<PlayerDeadSystem>(contexts));
  Add(make_shared<PlayerReviveSystem>(contexts));
  // Unlike its neighbours, this system gets its settings rather than the services. They are
  // fetched while the tree is being built, so the content catalogue has to be ready before a
  // PlayerFeature is made.
  Add(make_shared<CreateMinimapPlayer>(contexts, services.content->Get<SCRMinimap>()));
  Add(make_shared<PlayerWeaponSystem>(contexts, services));
  // The string is the only link to the system's registration: the compiler does not notice when
  // the two differ, so a rename has to be made in both places.
  Add(registry.Make("SkillCooldownSystem", kNextCombat, contexts, services));
  Add(registry.Make("SkillCheckSystem", kNextCombat, contexts, services));
  Add(registry.Make("UseSkillSystem", kNextCombat, contexts, services));
  Add(make_shared<LockTargetSystem>(contexts, services));
  Add(make_shared<InitHealthPlayer>(contexts));
  Add(make_shared<RevivePlayerData>(contexts));
  Add(make_shared<HealthTotalSystem>(contexts));
  Add(registry.Make("RageVisualSystem", kNextCombat, contexts, services));
}

// The place in the list matters: CheckHealthSystem stands ahead of DeadSystem, and both stand
// ahead of movement and animation. A system moved up or down takes its turn at another point among
// them.
CharacterFeature::CharacterFeature(Contexts& contexts, Services& services, const GameRegistry& registry)
    : SystemTree("Character") {
  Add(make_shared<CharacterWatchSystem>(contexts));
  Add(make_shared<CharacterShootRechargeSystem>(contexts));
  Add(make_shared<CheckHealthSystem>(contexts));
  Add(make_shared<RotationAnimSystem>(contexts));
  Add(make_shared<DeadSystem>(contexts));
  Add(registry.Make("SkillExplosionSystem", kNextCombat, contexts, services));
  Add(registry.Make("UltiAddElectricSystem", kNextCombat, contexts, services));
  Add(make_shared<MoveCharacterSystem>(contexts));
  Add(make_shared<WatchCharacterSystem>(contexts));
  Add(make_shared<AnimationCharacterSystem>(contexts));
  Add(make_shared<CharacterDamageOwnerSystem>(contexts));
}

// The list follows a shot from the weapon to its effects: weapons and their bullets are registered
// first, then come the systems that prepare and fire, then those for the bullets, and last the
// animation and effects. The registry's members sit in between, where their turn comes, and not in
// a block at the end.
WeaponFeature::WeaponFeature(Contexts& contexts, Services& services, const GameRegistry& registry)
    : SystemTree("Weapon") {
  Add(make_shared<RegisterWeaponsSystem>(contexts, services));
  Add(make_shared<WeaponPreRegisterBullets>(contexts, services));
  Add(make_shared<WeaponMultipleShootsSystem>(contexts));
  Add(make_shared<WeaponShootPrepare>(contexts));
  Add(make_shared<WeaponCharShootSystem>(contexts));
  Add(make_shared<WeaponShootSystem>(contexts, services));
  Add(make_shared<WeaponRegisterBulletsSystem>(contexts));
  Add(registry.Make("WeaponWobbleSystem", kNextCombat, contexts, services));
  Add(registry.Make("WeaponBulletHomingSystem", kNextCombat, contexts, services));
  Add(registry.Make("WeaponBulletSplitSystem", kNextCombat, contexts, services));
  Add(registry.Make("WeaponHelpersSystem", kNextCombat, contexts, services));
  Add(make_shared<WeaponAnimSystem>(contexts));
  Add(make_shared<WeaponStopAnimSystem>(contexts));
  Add(make_shared<WeaponShootDir>(contexts));
  Add(registry.Make("SplitBulletSystem", kNextCombat, contexts, services));
  Add(make_shared<MuzzleEffectRoomSystem>(contexts));
  Add(make_shared<ShootEffectSystem>(contexts));
}

// Draws on two other areas, so the label differs from line to line: the two reward systems carry
// the levels' label, the remaining registry members that of the later part of combat.
ModificatorFeature::ModificatorFeature(Contexts& contexts, Services& services, const GameRegistry& registry)
    : SystemTree("Modificators") {
  Add(make_shared<DamageAreaSystem>(contexts, services));
  Add(make_shared<DeadGeneratorSystem>(contexts, services));
  Add(registry.Make("HomingFindSystem", kNextCombat, contexts, services));
  Add(registry.Make("HomingSystem", kNextCombat, contexts, services));
  Add(make_shared<AnimationCustomSystem>(contexts));
  Add(registry.Make("RewardToPlayerSystem", kLevels, contexts, services));
  Add(registry.Make("SplashConusSystem", kNextCombat, contexts, services));
  Add(make_shared<RadiusDamageSystem>(contexts, services));
  Add(registry.Make("CollectRewardSystem", kLevels, contexts, services));
  Add(registry.Make("BulletCritHelperSystem", kNextCombat, contexts, services));
  Add(make_shared<VampiricSystem>(contexts));
  // Marks the point where the pass settles its damage. A system whose requests must count in the
  // same pass has to be added above this line; the ones below take their turn after the damage has
  // been dealt.
  Add(make_shared<DamageDealSystem>(contexts));
  Add(registry.Make("AttackSpeedBuff", kNextCombat, contexts, services));
  Add(registry.Make("BuffAbsorbSystem", kNextCombat, contexts, services));
  Add(registry.Make("BuffReflectSystem", kNextCombat, contexts, services));
  Add(registry.Make("BuffAnimSystem", kNextCombat, contexts, services));
}

// All four systems are made here, so this feature needs no registry and its factory captures
// nothing.
InputFeature::InputFeature(Contexts& contexts, Services& services) : SystemTree("Inputs") {
  Add(make_shared<WatchPlayerInputSystem>(contexts, services));
  Add(make_shared<MovementPlayerInputSystem>(contexts, services));
  Add(make_shared<ShootPlayerInputSystem>(contexts));
  Add(make_shared<UltimateInputSystem>(contexts));
}

ControllsStickFeature::ControllsStickFeature(Contexts& contexts) : SystemTree("Controlls Stick") {
  Add(make_shared<ControllsStickSystem>(contexts));
}
