/*
 * Builds the item lists that the shop window shows and turns a chosen item back into a purchase.
 * Build numbers the items from the current Shop component and the two configurations, Find looks
 * one up by that number, and BuyValue gives the amount or id to buy. The free chest, the best
 * offer and the weapon offers carry a callback that changes Shop in place and then calls
 * ReplaceShopWithItself. These callbacks hold the context by reference, so it has to outlive them.
 */
#include "meta/shop/ShopPacks.h"

#include "data/generated/components/GlobalComponents.h"
#include "meta/chests/SCRChests.h"
#include "meta/economy/BuyCheckSystem.h"
#include "meta/economy/EBuyType.h"
#include "meta/shop/SCRShopConfig.h"
#include "meta/shop/ShopRules.h"
#include "platform/core/Error.h"

namespace ShopPacks {
namespace {
constexpr int Type(EBuyType type) {
  return static_cast<int>(type);
}

// Adds an item with the next shop id.
class Numbering {
 public:
  explicit Numbering(std::vector<ShopPack>& packs) : _packs(packs) {}
  std::vector<ShopItem>& NextPack() {
    // The items sit behind a shared pointer, so the reference returned here stays valid when a
    // later NextPack makes the outer vector grow.
    _packs.push_back({"", std::make_shared<std::vector<ShopItem>>()});
    return *_packs.back().items;
  }
  void Add(std::vector<ShopItem>& pack, ShopItem item) {
    // One counter runs through all packs, so an id is unique in the window: with three chests, the
    // free chest is 0, the best offer 1, the chests 2 to 4 and the first weapon offer 5.
    item.shopId = _next++;
    pack.push_back(std::move(item));
  }

 private:
  std::vector<ShopPack>& _packs;
  int _next = 0;
};

std::function<void()> TakeFreeChest(GlobalContext& global) {
  return [&global] {
    if (!global.hasShop() || !ShopRules::FreeChestLeft(global.shop()->purchasedFree)) {
      BuyCheckSystem::DeclineGrant();
      return;
    }
    global.mutableShop()->purchasedFree -= 1;
    ReplaceShopWithItself(global);
  };
}

std::function<void()> MarkBestOffer(GlobalContext& global) {
  return [&global] {
    if (!global.hasShop()) return;
    global.mutableShop()->bestOffer.purchased = true;
    ReplaceShopWithItself(global);
  };
}

std::function<void()> MarkOffer(GlobalContext& global, std::size_t index) {
  return [&global, index] {
    // The index was fixed when the pack was built and the stock may have been replaced since, so
    // it is checked against the present list.
    if (!global.hasShop() || !global.shop()->weapons || index >= global.shop()->weapons->size()) return;
    (*global.shop()->weapons)[index].purchased = true;
    ReplaceShopWithItself(global);
  };
}
}  // namespace

std::shared_ptr<std::vector<ShopPack>> Build(GlobalContext& global, const SCRShopConfig& config,
                                             const SCRChests& chests) {
  if (!global.hasShop()) throw quarnel::Error("the shop window opened before the day's stock was set");
  const ShopComponent& shop = *global.shop();
  auto packs = std::make_shared<std::vector<ShopPack>>();
  Numbering numbering(*packs);

  auto& free = numbering.NextPack();
  numbering.Add(free, {0,
                       {"0", EShopCurrency::Ads},
                       Type(EBuyType::LootBox),
                       0,
                       !ShopRules::FreeChestLeft(shop.purchasedFree),
                       TakeFreeChest(global)});

  auto& best = numbering.NextPack();
  numbering.Add(best, {0, shop.bestOffer.price, Type(EBuyType::Weapon), shop.bestOffer.weapon,
                       shop.bestOffer.purchased, MarkBestOffer(global)});

  auto& chestPack = numbering.NextPack();
  for (std::size_t i = 0; i < chests.chests.size(); ++i)
    numbering.Add(chestPack,
                  {0, chests.chests[i].price, Type(EBuyType::LootBox), static_cast<int>(i), false, {}});

  auto& weapons = numbering.NextPack();
  if (shop.weapons)
    for (std::size_t i = 0; i < shop.weapons->size(); ++i) {
      const ShopComponent::WeaponShop& offer = (*shop.weapons)[i];
      numbering.Add(weapons, {0, offer.price, Type(EBuyType::Weapon), offer.weapon, offer.purchased,
                              MarkOffer(global, i)});
    }

  auto& coins = numbering.NextPack();
  // idObj is the position in config.moneys, from which BuyValue later finds the count, so both
  // must be given the same configuration.
  for (std::size_t i = 0; i < config.moneys.size(); ++i)
    numbering.Add(coins, {0, config.moneys[i].price, Type(EBuyType::Gold), static_cast<int>(i), false, {}});

  auto& crystals = numbering.NextPack();
  for (std::size_t i = 0; i < config.prems.size(); ++i)
    numbering.Add(crystals, {0, config.prems[i].price, Type(EBuyType::Prem), static_cast<int>(i), false, {}});
  return packs;
}

const ShopItem* Find(const std::vector<ShopPack>& packs, int shopId) {
  for (const ShopPack& pack : packs)
    if (pack.items)
      for (const ShopItem& item : *pack.items)
        if (item.shopId == shopId) return &item;
  return nullptr;
}

int BuyValue(const ShopItem& item, const SCRShopConfig& config) {
  const auto count = [&item](const std::vector<SCRShopConfig::Pack>& packs) {
    return packs.at(static_cast<std::size_t>(item.idObj)).count;
  };
  if (item.type == Type(EBuyType::Gold)) return count(config.moneys);
  if (item.type == Type(EBuyType::Prem)) return count(config.prems);
  return item.idObj;
}

void ReplaceShopWithItself(GlobalContext& global) {
  // The copy keeps the arguments from referring into the component being replaced. Shop must exist
  // by now; the callbacks above test hasShop first.
  const ShopComponent shop = *global.shop();
  global.ReplaceShop(shop.timePrev, shop.purchasedFree, shop.bestOffer, shop.weapons, shop.shop, shop.lootBox,
                     shop.premiums);
}
}  // namespace ShopPacks
