#pragma once

namespace quarnel::levels {

// The level of a dropped weapon: the rarity's share of the player level (1, 1/2, 1/4), plus 0 or 1 at
// random. The same rule as the crafting table's, which sits above the levels.
int WeaponDropLevel(int playerLevel, int rarity);

}  // namespace quarnel::levels
