/*
 * Holds the replaceable function that applies the weapon, equipment and hero lists of a cloud
 * copy. Assigning through the reference CloudAddWeapons returns changes what later callers run.
 */
#include "services/CloudWeapons.h"

#include "runtime/core/PendingSystem.h"

namespace {
void WriteIntoSave(Contexts&, const SaveController::List<SaveController::WeaponObj>& weapons,
                   const SaveController::List<int>& equiped, const SaveController::List<bool>& open) {
  LogNotBuiltOnce("Helpers.AddWeapons (cloud copy weapons go to the save only)", "meta: inventory");
  auto& progress = SaveController::Instance().GameProgress;
  // The lists are replaced whole, not merged with the device's.
  progress.allWeapons = weapons;
  progress.equiped = equiped;
  progress.charListOpen = open;
}
}  // namespace

AddWeaponsFunction& CloudAddWeapons() {
  static AddWeaponsFunction function = WriteIntoSave;
  return function;
}
