/*
 * Sorts an inventory list in place; weapons equal in all three criteria may come out in any order,
 * since std::sort is not stable.
 */
#include "meta/inventory/InventoryOrder.h"

#include <algorithm>

void SortForList(std::vector<SaveControllerRecords::WeaponObj>& weapons, int equip) {
  std::sort(weapons.begin(), weapons.end(),
            [equip](const SaveControllerRecords::WeaponObj& a, const SaveControllerRecords::WeaponObj& b) {
              const bool aEquipped = a.primaryId == equip, bEquipped = b.primaryId == equip;
              // Decides only when exactly one of the two is equipped.
              if (aEquipped != bEquipped) return aEquipped;
              if (a.rarity != b.rarity) return a.rarity > b.rarity;
              return a.level < b.level;
            });
}
