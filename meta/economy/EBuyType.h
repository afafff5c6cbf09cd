#pragma once

// What a purchase request buys; the components carry it as a plain int. 5 has no handling.
enum class EBuyType : int { Weapon = 0, Gold = 1, Hero = 2, LootBox = 3, Prem = 4, Other = 6 };
