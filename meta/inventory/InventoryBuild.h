#pragma once

#include <memory>
#include <vector>

#include "data/components/WeaponsEquipComponent.h"
#include "data/generated/components/GlobalComponents.h"
#include "data/values/SaveControllerRecords.h"

class SCRWeapons;

// Builds every hero's inventory from the saved lists: one record per equipped entry (and per opened flag),
// each weapon to the hero that wields it with its configured rarity, at the lowest free key on a
// collision (written back into the weapon). A saved weapon the catalogue no longer has is left out with a
// logged error, so one stale id does not stop the game from starting.
std::shared_ptr<std::vector<std::shared_ptr<WeaponsEquipComponent::Character>>> BuildInventory(
    std::vector<SaveControllerRecords::WeaponObj>& allWeapons, const std::vector<int>& equiped,
    std::vector<bool>& charListOpen, SCRWeapons& weapons);

// Writes the inventory back into the saved lists: every weapon hero by hero, followed by the saved weapons
// the catalogue lacks, untouched; then entry i of `equiped` and `charListOpen` for every record (appending
// missing entries, keeping those beyond the records).
void MirrorInventory(const WeaponsEquipComponent& inventory,
                     std::vector<SaveControllerRecords::WeaponObj>& allWeapons, std::vector<int>& equiped,
                     std::vector<bool>& charListOpen, SCRWeapons& weapons);
