/*
 * Draws the craft window from its component and sends clicks and list picks as button events,
 * without changing weapons or prices itself. Initialize puts an empty component on the entity and
 * wires the controls; the craft systems then call Refresh after the events they handle. Within
 * Refresh, the upgrade flag is worked out before the stats, which depend on it.
 */
#include "meta/craft/GUICraft.h"

#include <memory>

#include "combat/config/SCRWeapons.h"
#include "data/generated/Ui/Ui.h"
#include "data/generated/components/GlobalComponents.h"
#include "data/generated/components/UiComponents.h"
#include "meta/craft/CraftSystems.h"
#include "meta/craft/CraftWindowRules.h"
#include "meta/economy/GUIPriceField.h"
#include "meta/inventory/GUIInventoryList.h"
#include "meta/inventory/GUIWeaponStats.h"
#include "meta/inventory/SCRDescription.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "runtime/core/SceneInterfaces.h"

namespace {
using WeaponList = std::vector<SaveControllerRecords::WeaponObj>;

void Wire(quarnel::ui::Button* button, std::function<void()> action) {
  if (button) button->onClick().Add(std::move(action));
}

void Unwire(quarnel::ui::Button* button) {
  if (button) button->onClick().RemoveAll();
}

void Show(quarnel::ui::Button* button, bool shown) {
  if (button) button->object().SetActive(shown);
}
}  // namespace

void GUICraft::Initialize() {
  upgrade = false;
  // Both lists start empty instead of null because the rules and Refresh dereference them.
  mainEntity()->AddGUICraft(this, 0, std::make_shared<WeaponList>(), std::make_shared<WeaponList>(), 0,
                            ShopPrice{"", EShopCurrency::Coins}, 0, 0, 0);
  if (weaponsList)
    weaponsList->onValueChanged = [this](int key) { SetButtonEvent(CraftEventSystem::CHOOSE, key); };
  if (meaList) meaList->onValueChanged = [this](int key) { SetButtonEvent(CraftEventSystem::MEALLIST, key); };
  Wire(upgradeBtn, [this] { SetButtonEvent(CraftEventSystem::STATE, 1); });
  Wire(cancelButton, [this] { SetButtonEvent(CraftEventSystem::STATE, 0); });
  Wire(mealBtn, [this] { SetButtonEvent(CraftEventSystem::MEAL, 0); });
  Wire(autoFillButton, [this] { SetButtonEvent(CraftEventSystem::AUTOFILL, 0); });
}

void GUICraft::OnDisable() {
  GUICrossmenuWindow::OnDisable();
  // Initialize adds the click handlers anew for each showing, so they must go here or one click
  // would send its event twice. The list callbacks are assigned, which replaces the old ones.
  for (quarnel::ui::Button* button : {upgradeBtn, mealBtn, autoFillButton, cancelButton}) Unwire(button);
}

void GUICraft::Refresh(const GUICraftComponent& craft, WeaponsEquipComponent& inventory) {
  ShowState(craft.stateUpgrade);
  if (priceText) priceText->SetPrice(craft.price);
  // The need is 0 until the first Choose, and dividing by it would give no usable bar value.
  if (craft.needExp != 0) {
    upgrade = craft.currentExp >= craft.needExp;
    // With a need of 70, a feed of 54 sets the bar to about 0.77 and keeps mealBtn off, while 81
    // turns it on.
    if (exp) exp->SetValue(static_cast<float>(craft.currentExp) / static_cast<float>(craft.needExp));
    if (mealBtn) mealBtn->SetInteractable(upgrade);
  }
  if (weaponsList) weaponsList->Init(*craft.stashWeapons, craft.equip);
  // No key is below 0, so the feed lists no weapon as equipped.
  if (meaList) meaList->Init(*craft.mealWeapons, -1);
  ShowStats(craft, inventory);
  // In state 1 the chosen weapon has left this list, so there is no entry to mark.
  if (weaponsList && craft.stateUpgrade == 0) weaponsList->UpdateChoose(craft.chosenWeapon);
}

void GUICraft::ShowState(int state) {
  Show(mealBtn, state == 1);
  Show(cancelButton, state == 1);
  Show(upgradeBtn, state == 0);
  if (upgradeTip) upgradeTip->Active(state == 0);
  if (meaList) meaList->VisualChoose(false);
  if (weaponsList) weaponsList->VisualChoose(state == 0);
}

void GUICraft::ShowStats(const GUICraftComponent& craft, WeaponsEquipComponent& inventory) {
  if (!weaponStats) return;
  const SaveControllerRecords::WeaponObj& chosen = CraftWindowRules::Owned(inventory, craft.chosenWeapon);
  const SCRWeapon& weapon = *SCRWeapons::Instance().Weapon(chosen.id, -1);
  // Only a preview: the stored level rises in Meal. A level 3 weapon with enough feed is shown at
  // level 4.
  const int level = upgrade ? chosen.level + 1 : chosen.level;
  weaponStats->InitWeapon(weapon.gunName, LevelWeapon::DmgByLvl(weapon, level), weapon.fireRate,
                          weapon.critChance, weapon.critDamage, weapon.rarity, level, weapon.spriteImg,
                          SCRDescription::Instance().GetDescription(weapon.blueprints));
  weaponStats->SetDamageType(upgrade ? 1 : 0);
}
