#pragma once

#include <functional>
#include <string>
#include <vector>

#include "data/ContextsRoot.h"
#include "data/generated/components/GlobalComponents.h"
#include "meta/NewDay.h"
#include "meta/shop/SCRShopConfig.h"

class SCRWeapons;

// The pure rules of the day's shop stock.
namespace ShopRules {
using WeaponShop = ShopComponent::WeaponShop;
using IsOpened = std::function<bool(int hero)>;

constexpr int FreeChestsPerDay = 5;
constexpr int SimpleOffers = 4;
constexpr int RareOffers = 2;

// One offer from `pool`: uniform among the weapons whose hero is opened (the same law as drawing again
// while the hero is locked, but always ending). A pool without any such weapon gives its first weapon
// marked purchased, so it shows as sold out and cannot be bought.
WeaponShop DrawOffer(const std::vector<int>& pool, const SCRShopConfig& config, SCRWeapons& weapons,
                     const IsOpened& opened);

// The weapon offers of one day.
struct Stock {
  WeaponShop bestOffer;
  std::vector<WeaponShop> weapons;
};
// The best offer, then four simple and two rare offers.
Stock DrawStock(const SCRShopConfig& config, SCRWeapons& weapons, const IsOpened& opened);

// The stock is drawn again on a later day than the saved one (a fresh save has none).
inline bool NeedsRestock(const std::string& savedDate, const std::string& today) {
  return NewDay::Renews(savedDate, today);
}

// The free chest can still be taken: the counter is above 0. A counter at or below 0 never grants.
inline bool FreeChestLeft(int purchasedFree) {
  return purchasedFree > 0;
}
}  // namespace ShopRules
