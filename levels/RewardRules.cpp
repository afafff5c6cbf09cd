/*
 * Works out drops and chances from plain numbers, with the draws and the weapon list passed in, so
 * the functions touch no entity or scene and do not call one another.
 */
#include "levels/RewardRules.h"

#include <algorithm>

#include "ai/config/SCRDropRate.h"

namespace quarnel::levels {

std::vector<int> SplitCoins(int money) {
  std::vector<int> coins;
  if (money <= 0) return coins;
  // Capping the divisor at money keeps part at 1 or more: 3 / 5 would give 0 and the loop would
  // never end, while 3 / 3 gives three coins of 1.
  const int part = money / std::min(money, 5);
  for (int remaining = money; remaining > 0;) {
    const int coin = std::min(remaining, part);
    coins.push_back(coin);
    remaining -= coin;
  }
  return coins;
}

float HealthDropChance(float health, float maxHealth) {
  if (maxHealth <= 0) return 0;
  // Squaring keeps the chance low until much health is gone: at half health it is 0.25 * 0.3 =
  // 0.075.
  const float missing = 1 - health / maxHealth;
  return std::clamp(missing * missing, 0.0f, 1.0f) * 0.3f;
}

DropDecision AddRewardEnemy(const SCRDropRate& rate, double lootBonus, int hero, int playerLevel,
                            const DropRolls& rolls, const DropCatalogue& catalogue) {
  DropDecision drop;
  const float u = rolls.range(0, 1);
  const double chance = static_cast<double>(rate.itemDrop) + lootBonus * static_cast<double>(rate.itemDrop);
  if (chance > u) {
    const float r = rolls.range(0, rate.rareRarity + rate.commonRarity + rate.epicRarity);
    // With weights common 70, rare 20 and epic 10, a draw of 75 lies between 70 and 90 and gives
    // rarity 1.
    const int rarity = r < rate.commonRarity ? 0 : r < rate.commonRarity + rate.rareRarity ? 1 : 2;
    const auto candidates = catalogue.weaponsRare(rarity, hero);
    if (!candidates.empty()) {
      const auto& w = candidates[static_cast<std::size_t>(rolls.index(static_cast<int>(candidates.size())))];
      SaveControllerRecords::WeaponObj weapon;
      weapon.type = hero;
      weapon.id = w.id;
      weapon.damage = static_cast<float>(w.avgDamage);
      weapon.level = catalogue.randomLevel(playerLevel, w.rarity);
      drop.weapons.push_back(weapon);
    }
  }
  drop.money = static_cast<int>(rolls.range(0.8f * rate.money, 1.2f * rate.money));
  return drop;
}

}  // namespace quarnel::levels
