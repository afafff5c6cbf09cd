#pragma once

namespace quarnel {

// The level of a weapon that is found or crafted: the rarity's share of the player level (common 1, rare
// 1/2, epic 1/4), truncated, plus 0 or 1 evenly. Fails for a rarity outside 0..2.
int RandomWeaponLevel(int playerLevel, int rarity);

}  // namespace quarnel
