#pragma once

#include <vector>

#include "data/ContextsRoot.h"
#include "data/generated/Global/Global.h"
#include "data/values/SaveControllerRecords.h"

class SCRWeapons;

// Helpers.AddWeapons: rebuilds every hero's inventory, equipped keys and unlocked flags from saved lists
// (a cloud copy taken over) and replaces WeaponsEquip with the new records, so the save mirror follows in
// the next pass. The lists are the caller's and stay untouched.
void AddWeapons(GlobalContext& global, std::vector<SaveControllerRecords::WeaponObj> allWeapons,
                const std::vector<int>& equipList, std::vector<bool> openProgress, SCRWeapons& weapons);
