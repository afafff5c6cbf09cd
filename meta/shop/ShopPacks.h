#pragma once

#include <memory>
#include <vector>

#include "data/ContextsRoot.h"
#include "data/generated/Global/Global.h"
#include "data/values/ShopValues.h"

class SCRChests;
class SCRShopConfig;

// The six packs of the shop window, built from the day's stock and the configurations.
namespace ShopPacks {
constexpr int Count = 6;

// In order: the free chest, the best offer, the chests, the weapon offers, the coin packs, the crystal
// packs; every item numbered with the next shop id. The callbacks mark the stock in `global` and replace
// Shop. The free chest is taken only while its counter is above 0: checked again when the payment lands,
// and the grant is declined when it is used up by then.
std::shared_ptr<std::vector<ShopPack>> Build(GlobalContext& global, const SCRShopConfig& config,
                                             const SCRChests& chests);

// The item with that shop id, or null.
const ShopItem* Find(const std::vector<ShopPack>& packs, int shopId);

// What a purchase of the item asks for: the pack's count for coins and crystals, else its idObj.
int BuyValue(const ShopItem& item, const SCRShopConfig& config);

// Replaces Shop with its own values, so every listener of the stock hears of a change made in place.
void ReplaceShopWithItself(GlobalContext& global);
}  // namespace ShopPacks
