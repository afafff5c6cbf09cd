#pragma once

#include "meta/windows/GUICrossmenuWindow.h"

class GUIInventoryList;
class GUIWeaponStats;

// The inventory page: the chosen hero's weapons, the stats of the one looked at against the equipped one,
// and the equip button. Built anew on every showing.
class GUIInventory final : public GUICrossmenuWindow {
 public:
  GUIInventory() : GUICrossmenuWindow(true) {}

  // The list rebuilt around the equipped key, which is shown and chosen.
  void UpdateEquip(int equip);
  // The weapon under `chosen` is shown and chosen.
  void UpdateChooseObj(int chosen);
  // The stats of the weapon under key `weapon` with markers against the one under `equip`; the equip
  // button is shown when they differ. A key the hero does not own is an error.
  void UpdateStats(int weapon, int equip);

  GUIInventoryList* list = nullptr;
  GUIWeaponStats* weaponStats = nullptr;

 protected:
  void Initialize() override;

 private:
  // Send "Choose" with a key and "Equip".
  void ChangeChoose(int key);
  void Equip();

  int _equiped = 0;
};
