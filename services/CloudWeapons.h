#pragma once

#include <functional>

#include "runtime/save/SaveController.h"

class Contexts;

// Helpers.AddWeapons (inventory, meta): rebuilds owned weapons, equipment and unlocked heroes from a taken
// over cloud copy. Until the inventory exists, the placeholder writes the three lists into the progress
// save, so nothing of the copy is lost, and says once that the inventory is not built.
using AddWeaponsFunction =
    std::function<void(Contexts&, const SaveController::List<SaveController::WeaponObj>&,
                       const SaveController::List<int>&, const SaveController::List<bool>&)>;
AddWeaponsFunction& CloudAddWeapons();
