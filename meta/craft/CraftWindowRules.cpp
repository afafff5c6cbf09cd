/*
 * Moves weapons between two lists, the offer and the feed, and turns a sufficient feed plus coins
 * into one level for the chosen weapon. Until Meal succeeds only the window's component changes,
 * so going back to state 0 can rebuild the lists from the inventory. Choose, MealList and AutoFill
 * recompute currentExp from the whole feed, and Reset starts the next round.
 */
#include "meta/craft/CraftWindowRules.h"

#include <algorithm>
#include <memory>
#include <string>

#include "combat/config/SCRWeapons.h"
#include "data/generated/components/GlobalComponents.h"
#include "data/generated/components/UiComponents.h"
#include "meta/craft/SCRCraft.h"
#include "meta/economy/PriceCheck.h"
#include "platform/core/Error.h"

namespace CraftWindowRules {
namespace {
using WeaponList = std::vector<WeaponObj>;

int Rarity(const WeaponObj& weapon) {
  return SCRWeapons::Instance().Weapon(weapon.id, -1)->rarity;
}

int Gift(const WeaponObj& weapon) {
  return SCRCraft::GetAddExp(weapon.level, Rarity(weapon));
}

WeaponList::iterator Find(WeaponList& list, int key) {
  return std::find_if(list.begin(), list.end(), [key](const WeaponObj& w) { return w.primaryId == key; });
}

// Moves the weapon under `key` to the end of `to`; false when `from` does not hold it.
bool Move(WeaponList& from, WeaponList& to, int key) {
  const auto it = Find(from, key);
  if (it == from.end()) return false;
  to.push_back(*it);
  from.erase(it);
  return true;
}

// Keeps a weapon from being fed to itself. Finding nothing is fine, as when state 1 is sent twice.
void RemoveChosenFromOffer(GUICraftComponent& craft) {
  const auto it = Find(*craft.stashWeapons, craft.chosenWeapon);
  if (it != craft.stashWeapons->end()) craft.stashWeapons->erase(it);
}

void RecomputeNeed(GUICraftComponent& craft, WeaponsEquipComponent& inventory) {
  const WeaponObj& chosen = Owned(inventory, craft.chosenWeapon);
  // A common weapon of level 1 needs 50 + 20 = 70 experience, which makes the price 70 * 3 = 210
  // coins.
  craft.needExp = SCRCraft::GetNeedExp(chosen.level, Rarity(chosen));
  craft.currentExp = 0;
  craft.price = ShopPrice{std::to_string(SCRCraft::GetPrice(craft.needExp)), EShopCurrency::Coins};
}

void Reset(GUICraftComponent& craft, WeaponsEquipComponent& inventory, GlobalContext& global) {
  craft.stashWeapons = inventory.Weapons(global.choosenHero()->choosenHero);
  craft.mealWeapons = std::make_shared<WeaponList>();
  craft.currentExp = 0;
  // After an upgrade the window stays in state 1, so the chosen weapon must leave the new offer
  // again.
  if (craft.stateUpgrade == 1) RemoveChosenFromOffer(craft);
  RecomputeNeed(craft, inventory);
}
}  // namespace

WeaponObj& Owned(WeaponsEquipComponent& inventory, int key) {
  auto& weapons = inventory.GetChar(-1).weapons;
  const auto it = weapons.find(key);
  if (it == weapons.end())
    throw quarnel::Error("the chosen hero has no weapon under key " + std::to_string(key),
                         "Pick a weapon of the chosen hero's inventory.");
  return it->second;
}

int FeedExp(const GUICraftComponent& craft) {
  int total = 0;
  if (craft.mealWeapons)
    for (const WeaponObj& weapon : *craft.mealWeapons) total += Gift(weapon);
  return total;
}

void Open(GUICraftComponent& craft, WeaponsEquipComponent& inventory, GlobalContext& global) {
  craft.equip = inventory.GetChar(-1).equiped;
  craft.chosenWeapon = craft.equip;
  craft.stashWeapons = inventory.Weapons(global.choosenHero()->choosenHero);
  craft.mealWeapons = std::make_shared<WeaponList>();
}

void Choose(GUICraftComponent& craft, WeaponsEquipComponent& inventory, int key) {
  if (craft.stateUpgrade == 0) {
    if (Find(*craft.stashWeapons, key) == craft.stashWeapons->end()) return;
    craft.chosenWeapon = key;
    RecomputeNeed(craft, inventory);
  } else if (Move(*craft.stashWeapons, *craft.mealWeapons, key)) {
    craft.currentExp = FeedExp(craft);
  }
}

void MealList(GUICraftComponent& craft, int key) {
  if (Move(*craft.mealWeapons, *craft.stashWeapons, key)) craft.currentExp = FeedExp(craft);
}

void State(GUICraftComponent& craft, WeaponsEquipComponent& inventory, GlobalContext& global, int state) {
  if (state != 0 && state != 1) return;
  // Set before Reset, which reads it to decide whether the chosen weapon stays on offer.
  craft.stateUpgrade = state;
  if (state == 1)
    RemoveChosenFromOffer(craft);
  else
    Reset(craft, inventory, global);
}

void AutoFill(GUICraftComponent& craft) {
  if (craft.stateUpgrade != 1) return;
  WeaponList& offer = *craft.stashWeapons;
  std::stable_sort(offer.begin(), offer.end(), [](const WeaponObj& a, const WeaponObj& b) {
    const int rarityA = Rarity(a);
    const int rarityB = Rarity(b);
    if (rarityA != rarityB) return rarityA < rarityB;
    return a.level < b.level;
  });
  // Weapons already in the feed count first. With a need of 70 and an empty feed, level 1 commons
  // give 27 each: 43, 16 and -11 remain, so three are fed.
  int remaining = craft.needExp - craft.currentExp;
  while (remaining >= 1 && !offer.empty()) {
    // A copy, because Move erases the front element and a reference would then show the next
    // weapon.
    const WeaponObj fed = offer.front();
    Move(offer, *craft.mealWeapons, fed.primaryId);
    remaining -= Gift(fed);
  }
  craft.currentExp = FeedExp(craft);
}

bool Meal(GUICraftComponent& craft, WeaponsEquipComponent& inventory, GlobalContext& global) {
  if (FeedExp(craft) < craft.needExp) return false;
  // Payment comes after the feed check and before the inventory changes, so a refusal at either
  // point leaves weapons and levels as they were.
  if (!SetCheckSystem(craft.price, global)) return false;
  WeaponsEquipComponent::Character& hero = inventory.GetChar(-1);
  Owned(inventory, craft.chosenWeapon).level += 1;
  for (const WeaponObj& fed : *craft.mealWeapons) {
    if (fed.primaryId == craft.equip) {
      // The equipped key moves over before the erase, so it does not name a weapon that is gone.
      hero.equiped = craft.chosenWeapon;
      craft.equip = craft.chosenWeapon;
    }
    hero.weapons.erase(fed.primaryId);
  }
  // Comes last, since it replaces the feed list walked above and works out the next need from the
  // raised level. Experience beyond the need is not carried over.
  Reset(craft, inventory, global);
  return true;
}
}  // namespace CraftWindowRules
