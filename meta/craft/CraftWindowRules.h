#pragma once

#include "data/ContextsRoot.h"
#include "data/generated/Global/Global.h"
#include "data/generated/components/GlobalComponents.h"
#include "data/generated/components/UiComponents.h"

// What the craft window's events do to its state (GUICraftComponent) and to the chosen hero's inventory.
// State 0 picks the weapon to upgrade from the whole inventory; state 1 picks the feed from the rest.
namespace CraftWindowRules {
using WeaponObj = SaveControllerRecords::WeaponObj;

// The window opens on the equipped weapon with the whole inventory on offer and no feed.
void Open(GUICraftComponent& craft, WeaponsEquipComponent& inventory, GlobalContext& global);
// State 0: upgrade that weapon (its need and price follow). State 1: move it from the offer to the end of
// the feed. A key that is not on offer is ignored.
void Choose(GUICraftComponent& craft, WeaponsEquipComponent& inventory, int key);
// Moves a weapon of the feed back to the end of the offer; a key not in the feed is ignored.
void MealList(GUICraftComponent& craft, int key);
// 1: feed the chosen weapon (it leaves the offer); 0: back to choosing, with a fresh offer.
void State(GUICraftComponent& craft, WeaponsEquipComponent& inventory, GlobalContext& global, int state);
// State 1: feeds the cheapest weapons (lowest rarity, then lowest level) until the need is met.
void AutoFill(GUICraftComponent& craft);
// With a feed worth the need, pays the price (coins; the not-enough pop-up otherwise) and upgrades: one
// level up, the fed weapons leave the inventory, the upgraded weapon is equipped if the equipped one was
// fed, and a fresh offer follows. True when the upgrade was made.
bool Meal(GUICraftComponent& craft, WeaponsEquipComponent& inventory, GlobalContext& global);

// The experience the feed gives.
int FeedExp(const GUICraftComponent& craft);
// The chosen hero's weapon under `key`; fails naming the key when the inventory has none.
WeaponObj& Owned(WeaponsEquipComponent& inventory, int key);
}  // namespace CraftWindowRules
