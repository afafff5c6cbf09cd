#pragma once

#include <memory>
#include <string>

#include "combat/config/SCRWeapons.h"

// A weapon catalogue of two heroes with one weapon of each rarity: ids 0, 1, 2 (hero 0) and 100, 101,
// 102 (hero 1), rarity = id % 100.
inline std::shared_ptr<SCRWeapons> RuleCatalogue() {
  std::string packs;
  for (int hero = 0; hero < 2; ++hero) {
    std::string weapons;
    for (int rarity = 0; rarity < 3; ++rarity) {
      if (!weapons.empty()) weapons += ",";
      weapons += R"({"kind":"shoot","speedBullet":10,"objPath":"Gun","id":)" +
                 std::to_string(hero * 100 + rarity) + R"(,"type":)" + std::to_string(hero) +
                 R"(,"rarity":)" + std::to_string(rarity) + "}";
    }
    if (!packs.empty()) packs += ",";
    packs += R"({"weapons":[)" + weapons + "]}";
  }
  return SCRWeapons::Parse(R"({"kind":"config","type":"SCRWeapons","fields":{"_weapons":[)" + packs + "]}}",
                           "test weapons");
}
