#pragma once

#include "data/ContextsRoot.h"
#include "data/generated/components/GlobalComponents.h"
#include "data/generated/components/UiComponents.h"
#include "meta/windows/GUICrossmenuWindow.h"

class GUIInventoryList;
class GUIPriceField;
class GUIWeaponStats;
class IActive;
namespace quarnel::ui {
class Button;
class Slider;
}  // namespace quarnel::ui

// The craft page: pick a weapon, feed it other weapons of the hero and pay coins to raise its level.
// A fresh entity on every showing.
class GUICraft final : public GUICrossmenuWindow {
 public:
  GUICraft() : GUICrossmenuWindow(true) {}

  // Shows the window's state: the state's controls, both lists, the experience bar, the price and the
  // chosen weapon's stats (at the next level once the feed is enough).
  void Refresh(const GUICraftComponent& craft, WeaponsEquipComponent& inventory);

  // Shown in state 0 only.
  quarnel::ui::Button* upgradeBtn = nullptr;
  // mealBtn and cancelButton are shown in state 1 only.
  quarnel::ui::Button* mealBtn = nullptr;
  quarnel::ui::Button* autoFillButton = nullptr;
  quarnel::ui::Button* cancelButton = nullptr;
  IActive* upgradeTip = nullptr;
  GUIPriceField* priceText = nullptr;
  GUIWeaponStats* weaponStats = nullptr;
  GUIInventoryList* weaponsList = nullptr;
  GUIInventoryList* meaList = nullptr;
  quarnel::ui::Slider* exp = nullptr;
  // The feed is worth the need.
  bool upgrade = false;

 protected:
  void Initialize() override;
  void OnDisable() override;

 private:
  // State 0: upgrade button and tip, the offer list picks; state 1: the meal and cancel buttons.
  void ShowState(int state);
  // The chosen weapon's stats, at the next level (damage marked as rising) when `upgrade`.
  void ShowStats(const GUICraftComponent& craft, WeaponsEquipComponent& inventory);
};
