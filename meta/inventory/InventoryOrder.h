#pragma once

#include <vector>

#include "data/values/SaveControllerRecords.h"

// The order of an inventory list: the weapon under key `equip` first, then higher rarity first, then
// lower level first.
void SortForList(std::vector<SaveControllerRecords::WeaponObj>& weapons, int equip);
