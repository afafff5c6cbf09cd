/*
 * Converts between the saved lists of weapons, equipped keys and opened flags and the records that
 * hold one hero's inventory each. BuildInventory places every known weapon in the record whose
 * index is its catalogue type, and MirrorInventory writes the records back. Weapons the catalogue
 * lacks stay in the saved list in both directions, so building and then mirroring does not lose
 * them.
 */
#include "meta/inventory/InventoryBuild.h"

#include <string>
#include <utility>

#include "combat/config/SCRWeapons.h"
#include "platform/core/Log.h"

using Character = WeaponsEquipComponent::Character;

std::shared_ptr<std::vector<std::shared_ptr<Character>>> BuildInventory(
    std::vector<SaveControllerRecords::WeaponObj>& allWeapons, const std::vector<int>& equiped,
    std::vector<bool>& charListOpen, SCRWeapons& weapons) {
  auto records = std::make_shared<std::vector<std::shared_ptr<Character>>>();
  const auto grow = [&records](std::size_t count) {
    while (records->size() < count) records->push_back(std::make_shared<Character>());
  };
  grow(equiped.size());
  // A flag list longer than the records would lose opened heroes: give them records instead.
  grow(charListOpen.size());
  while (charListOpen.size() < records->size()) charListOpen.push_back(false);
  // Taken by reference, so the rarity, type and final key also end up in the caller's list.
  for (SaveControllerRecords::WeaponObj& weapon : allWeapons) {
    const SCRWeapon* definition = weapons.Find(weapon.id);
    if (!definition) {
      quarnel::Log::Error("saved weapon " + std::to_string(weapon.id) +
                          " is not in the catalogue; not shown, kept in the save");
      continue;
    }
    // The type is an index, so a weapon of type 2 needs three records even if only one hero has an
    // equipped entry.
    grow(static_cast<std::size_t>(definition->type) + 1);
    weapon.rarity = definition->rarity;
    weapon.type = definition->type;
    (*records)[static_cast<std::size_t>(definition->type)]->weapons.AddUnique(weapon);
  }
  // The records are at least as many as either list by now, so both loops stay in range.
  for (std::size_t i = 0; i < equiped.size(); ++i) (*records)[i]->equiped = equiped[i];
  for (std::size_t i = 0; i < charListOpen.size(); ++i) (*records)[i]->opened = charListOpen[i];
  return records;
}

void MirrorInventory(const WeaponsEquipComponent& inventory,
                     std::vector<SaveControllerRecords::WeaponObj>& allWeapons, std::vector<int>& equiped,
                     std::vector<bool>& charListOpen, SCRWeapons& weapons) {
  std::vector<SaveControllerRecords::WeaponObj> kept = *inventory.Weapons(-1);
  // A saved weapon the catalogue lacks never reached the inventory: its record stays as it was.
  for (const SaveControllerRecords::WeaponObj& weapon : allWeapons)
    if (!weapons.Find(weapon.id)) kept.push_back(weapon);
  // Replaced only after the loop above, which still reads the old list.
  allWeapons = std::move(kept);
  const std::size_t count = inventory.chars ? inventory.chars->size() : 0;
  // The lists grow but never shrink: with 3 records and 5 saved entries, entries 3 and 4 keep
  // their values.
  if (equiped.size() < count) equiped.resize(count, 0);
  if (charListOpen.size() < count) charListOpen.resize(count, false);
  for (std::size_t i = 0; i < count; ++i) {
    equiped[i] = (*inventory.chars)[i]->equiped;
    charListOpen[i] = (*inventory.chars)[i]->opened;
  }
}
