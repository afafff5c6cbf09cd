/*
 * Scales the player level by a share looked up by rarity, then adds a small random step.
 */
#include "levels/WeaponDropLevel.h"

#include <algorithm>
#include <array>

#include "platform/core/Random.h"

namespace quarnel::levels {

int WeaponDropLevel(int playerLevel, int rarity) {
  static constexpr std::array<float, 3> kShare{1.0f, 0.5f, 0.25f};
  const float share = kShare[static_cast<std::size_t>(std::clamp(rarity, 0, 2))];
  // Truncates: level 7 at rarity 1 gives 3.5, so base is 3 and the result 3 or 4.
  const int base = static_cast<int>(share * static_cast<float>(playerLevel));
  return Random::global().Range(base, base + 2);
}

}  // namespace quarnel::levels
