/*
 * Sends clicks on the inventory page out as "Choose" and "Equip" button events, and redraws the
 * page when told which weapon is equipped or looked at. A click changes nothing on the page by
 * itself: the redraw comes with a call to UpdateEquip or UpdateChooseObj. UpdateEquip has to come
 * first, since it fills the list and stores the key that UpdateChooseObj compares against.
 */
#include "meta/inventory/GUIInventory.h"

#include <string>

#include "combat/config/SCRWeapon.h"
#include "combat/config/SCRWeapons.h"
#include "data/generated/Global/Global.h"
#include "data/generated/Ui/Ui.h"
#include "data/generated/components/GlobalComponents.h"
#include "meta/inventory/GUIInventoryList.h"
#include "meta/inventory/GUIWeaponStats.h"
#include "meta/inventory/SCRDescription.h"
#include "platform/core/Error.h"

namespace {
const SaveControllerRecords::WeaponObj& Owned(const WeaponsEquipComponent::Character& hero, int key) {
  auto found = hero.weapons.find(key);
  if (found == hero.weapons.end())
    throw quarnel::Error("the chosen hero owns no weapon under key " + std::to_string(key));
  return found->second;
}
}  // namespace

void GUIInventory::Initialize() {
  if (list) list->onValueChanged = [this](int key) { ChangeChoose(key); };
  if (weaponStats) weaponStats->equiped = [this] { Equip(); };
  mainEntity()->isInit(true);
  mainEntity()->AddGUIInventory(this, 0, 0);
}

void GUIInventory::ChangeChoose(int key) {
  SetButtonEvent("Choose", key);
}

void GUIInventory::Equip() {
  SetButtonEvent("Equip", 0);
}

void GUIInventory::UpdateEquip(int equip) {
  _equiped = equip;
  if (list) list->Init(*global().weaponsEquip()->Weapons(global().choosenHero()->choosenHero), equip);
  // The equipped weapon is compared with itself here, so every marker is 0 and the equip button is
  // hidden.
  UpdateStats(equip, equip);
  // Has to follow Init, which gives the views the keys that are searched here.
  if (list) list->UpdateChoose(equip);
}

void GUIInventory::UpdateChooseObj(int chosen) {
  UpdateStats(chosen, _equiped);
  if (list) list->UpdateChoose(chosen);
}

void GUIInventory::UpdateStats(int weapon, int equip) {
  const WeaponsEquipComponent::Character& hero = global().weaponsEquip()->GetChar(-1);
  const SaveControllerRecords::WeaponObj& shown = Owned(hero, weapon);
  const SaveControllerRecords::WeaponObj& equipped = Owned(hero, equip);
  SCRWeapons& catalogue = SCRWeapons::Instance();
  const SCRWeapon& w = *catalogue.Weapon(shown.id, -1);
  const SCRWeapon& e = *catalogue.Weapon(equipped.id, -1);
  const int d = LevelWeapon::DmgByLvl(w, shown.level);
  const int dEquipped = LevelWeapon::DmgByLvl(e, equipped.level);
  // The lookups above run without a stats panel too, so a key the hero lacks throws either way.
  if (!weaponStats) return;
  weaponStats->InitWeapon(w.gunName, d, w.fireRate, w.critChance, w.critDamage, w.rarity, shown.level,
                          w.spriteImg, SCRDescription::Instance().GetDescription(w.blueprints));
  // Damage 12 against an equipped 15 gives -3, which becomes the marker -1.
  weaponStats->SetDamageType(StatSign(d - dEquipped));
  weaponStats->SetSpeedType(StatSign(w.fireRate - e.fireRate));
  weaponStats->SetCritChanceType(StatSign(w.critChance - e.critChance));
  weaponStats->SetCritDamageType(StatSign(w.critDamage - e.critDamage));
  weaponStats->Equip(weapon != equip);
}
