#include "meta/craft/SCRCraft.h"

#include <string>

#include "platform/core/Error.h"
#include "platform/core/Random.h"

int SCRCraft::GetRandomLvl(int playerLevel, int rarity) {
  if (rarity < 0 || rarity >= static_cast<int>(LVLEXP.size()))
    throw quarnel::Error("weapon rarity " + std::to_string(rarity) + " is outside 0..2",
                         "Check the weapon configuration.");
  const int base =
      static_cast<int>(LVLEXP[static_cast<std::size_t>(rarity)] * static_cast<float>(playerLevel));
  return quarnel::Random::global().Range(base, base + 2);
}
