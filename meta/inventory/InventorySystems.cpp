/*
 * Keeps the WeaponsEquip component and the saved lists in step. EquipWeaponsSystem builds the
 * component from the save at Initialize and copies it back whenever the component or the chosen
 * hero is set. The other two systems carry out requests to add or remove a weapon: they edit the
 * records in place, then replace the component with those same records, which is what triggers the
 * copy to the save.
 */
#include "meta/inventory/InventorySystems.h"

#include <string>

#include "combat/config/SCRWeapons.h"
#include "data/generated/Global/Global.h"
#include "data/generated/components/GlobalComponents.h"
#include "meta/inventory/InventoryBuild.h"
#include "platform/core/Log.h"
#include "runtime/save/SaveController.h"

EquipWeaponsSystem::EquipWeaponsSystem(Contexts& contexts)
    : ReactiveSystem(*contexts.global,
                     {GlobalMatcher::WeaponsEquip().Added(), GlobalMatcher::ChoosenHero().Added()}),
      _global(*contexts.global) {}

void EquipWeaponsSystem::Initialize() {
  auto& progress = SaveController::Instance().GameProgress;
  // The saved lists are passed by reference, so keys changed on a collision and padded flags are
  // already in the progress data afterwards.
  auto records =
      BuildInventory(*progress.allWeapons, *progress.equiped, *progress.charListOpen, SCRWeapons::Instance());
  _global.SetWeaponsEquip(records);
}

bool EquipWeaponsSystem::Filter(GlobalEntity* /*entity*/) {
  return true;
}

void EquipWeaponsSystem::Execute(const std::vector<GlobalEntity*>& /*entities*/) {
  // Setting the chosen hero also triggers this system, possibly before there is an inventory to
  // copy.
  if (!_global.hasWeaponsEquip()) return;
  auto& progress = SaveController::Instance().GameProgress;
  MirrorInventory(*_global.weaponsEquip(), *progress.allWeapons, *progress.equiped, *progress.charListOpen,
                  SCRWeapons::Instance());
}

WeaponAddInventory::WeaponAddInventory(Contexts& contexts)
    : ReactiveSystem(*contexts.global, GlobalMatcher::WeaponToInventory().Added()),
      _global(*contexts.global) {}

bool WeaponAddInventory::Filter(GlobalEntity* entity) {
  // The component may be gone between the trigger and this pass, and Execute dereferences it
  // unchecked.
  return entity->hasWeaponToInventory();
}

void WeaponAddInventory::Execute(const std::vector<GlobalEntity*>& entities) {
  if (!_global.hasWeaponsEquip()) return;
  WeaponsEquipComponent& inventory = *_global.mutableWeaponsEquip();
  SCRWeapons& weapons = SCRWeapons::Instance();
  for (GlobalEntity* entity : entities) {
    const WeaponToInventoryComponent& request = *entity->weaponToInventory();
    SaveControllerRecords::WeaponObj weapon;
    weapon.id = request.weaponId;
    weapon.level = request.level;
    // The hero's number doubles as the weapon's type, the same number BuildInventory uses as
    // record index.
    weapon.type = request.player;
    weapon.rarity = weapons.Weapon(request.weaponId, -1)->rarity;
    // Key 0 is just the first try: with 0 and 1 taken, AddUnique stores the weapon under 2.
    weapon.primaryId = 0;
    inventory.GetChar(request.player).weapons.AddUnique(weapon);
    // Carried out: nothing reads the request again, and a player who plays on would pile them up. The
    // achievement check earlier in this tree has seen it already.
    entity->isDestroyEntity(true);
  }
  // Editing the records raises no event, so the component is replaced, once for all requests
  // together.
  _global.ReplaceWeaponsEquip(inventory.chars);
}

MinusWeaponSystem::MinusWeaponSystem(Contexts& contexts)
    : ReactiveSystem(*contexts.global, GlobalMatcher::MinusWeapon().Added()), _global(*contexts.global) {}

bool MinusWeaponSystem::Filter(GlobalEntity* entity) {
  return entity->hasMinusWeapon();
}

void MinusWeaponSystem::Execute(const std::vector<GlobalEntity*>& entities) {
  if (!_global.hasWeaponsEquip()) return;
  // A reference, so the erasing below changes the chosen hero's own record.
  auto& inventory = _global.mutableWeaponsEquip()->GetChar(-1).weapons;
  std::vector<int> keys;
  for (GlobalEntity* entity : entities) {
    const int key = entity->minusWeapon()->minus;
    if (!inventory.contains(key)) {
      quarnel::Log::Error("no weapon under key " + std::to_string(key) + " in the chosen hero's inventory");
      continue;
    }
    keys.push_back(key);
  }
  // Erasing waits until all keys are checked, so two requests for one key both pass and neither is
  // logged as unknown.
  for (int key : keys) inventory.erase(key);
  _global.ReplaceWeaponsEquip(_global.weaponsEquip()->chars);
}

// Flags the whole group, including requests that Execute refused, so none is left over for a later
// pass.
void MinusWeaponSystem::Cleanup() {
  for (GlobalEntity* entity : _global.GetGroup(GlobalMatcher::MinusWeapon()).GetEntities())
    entity->isDestroyEntity(true);
}
