/*
 * Turns a player level and a rarity into a weapon level with one random roll.
 */
#include "combat/weapon/WeaponLevel.h"

#include <array>
#include <string>

#include "platform/core/Error.h"
#include "platform/core/Random.h"

namespace quarnel {

int RandomWeaponLevel(int playerLevel, int rarity) {
  static constexpr std::array<float, 3> kShare{1.0f, 0.5f, 0.25f};
  if (rarity < 0 || rarity > 2)
    throw Error("weapon rarity " + std::to_string(rarity) + " is outside 0..2",
                "Check the weapon configuration.");
  // Player level 7 at rarity 1 gives 3.5, cut to 3; the range 3 to 5 leaves out its upper end, so
  // the result is 3 or 4.
  const int base =
      static_cast<int>(kShare[static_cast<std::size_t>(rarity)] * static_cast<float>(playerLevel));
  return Random::global().Range(base, base + 2);
}

}  // namespace quarnel
