/*
 * Draws the day's weapon offers from the configured pools. DrawStock calls DrawOffer once per
 * offer, and no draw looks at the others, so the same weapon can turn up twice in one stock.
 */
#include "meta/shop/ShopRules.h"

#include <string>

#include "combat/config/SCRWeapons.h"
#include "platform/core/Error.h"
#include "platform/core/Random.h"

namespace ShopRules {

WeaponShop DrawOffer(const std::vector<int>& pool, const SCRShopConfig& config, SCRWeapons& weapons,
                     const IsOpened& opened) {
  if (pool.empty()) throw quarnel::Error("a shop weapon pool is empty", "Check the shop configuration.");
  std::vector<const SCRWeapon*> candidates;
  // An id listed twice becomes two candidates: with {4, 4, 7} all opened, 4 holds two of the three
  // places.
  for (int id : pool) {
    const SCRWeapon* weapon = weapons.Weapon(id, -1);
    if (opened(weapon->type)) candidates.push_back(weapon);
  }
  const bool soldOut = candidates.empty();
  const SCRWeapon* chosen = soldOut ? weapons.Weapon(pool.front(), -1)
                                    : candidates[static_cast<std::size_t>(quarnel::Random::global().Range(
                                          0, static_cast<int>(candidates.size())))];
  WeaponShop offer;
  offer.weapon = chosen->id;
  // A rarity outside 0 to 2 makes at throw.
  offer.price = config.prices.at(static_cast<std::size_t>(chosen->rarity));
  offer.level = 0;
  offer.type = chosen->type;
  offer.purchased = soldOut;
  return offer;
}

Stock DrawStock(const SCRShopConfig& config, SCRWeapons& weapons, const IsOpened& opened) {
  Stock stock;
  stock.bestOffer = DrawOffer(config.bestOffer, config, weapons, opened);
  // The order fixes the positions: simple offers take 0 to 3, rare ones 4 and 5.
  for (int i = 0; i < SimpleOffers; ++i)
    stock.weapons.push_back(DrawOffer(config.simpleWeapons, config, weapons, opened));
  for (int i = 0; i < RareOffers; ++i)
    stock.weapons.push_back(DrawOffer(config.rareWeapons, config, weapons, opened));
  return stock;
}

}  // namespace ShopRules
