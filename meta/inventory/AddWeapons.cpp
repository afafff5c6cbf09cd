#include "meta/inventory/AddWeapons.h"

#include <algorithm>
#include <string>

#include "meta/inventory/InventoryBuild.h"
#include "platform/core/Log.h"

void AddWeapons(GlobalContext& global, std::vector<SaveControllerRecords::WeaponObj> allWeapons,
                const std::vector<int>& equipList, std::vector<bool> openProgress, SCRWeapons& weapons) {
  // The counts after the records are made: one per equipped entry or opened flag, flags padded to them.
  const std::size_t records = std::max(equipList.size(), openProgress.size());
  quarnel::Log::Message("Adding weapons " + std::to_string(equipList.size()) + " " + std::to_string(records) +
                        "  " + std::to_string(records));
  quarnel::Log::Message("Add Weapons");
  quarnel::Log::Message("Equip list");
  quarnel::Log::Message("Open list");
  global.ReplaceWeaponsEquip(BuildInventory(allWeapons, equipList, openProgress, weapons));
}
