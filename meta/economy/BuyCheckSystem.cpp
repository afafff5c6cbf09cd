/*
 * Turns a Buy request into a payment and a grant. Execute settles the price and hands the price
 * check a success chain, which runs at once when coins or crystals suffice, or after the video for
 * Ads. The chain calls the requester's callback, then shows the pop-up and grants the goods,
 * unless the callback declined through the shared flag.
 */
#include "meta/economy/BuyCheckSystem.h"

#include <utility>

#include "data/generated/Global/Global.h"
#include "data/generated/components/GlobalComponents.h"
#include "data/values/ProgressLimits.h"
#include "meta/craft/SCRCraft.h"
#include "meta/economy/EBuyType.h"
#include "meta/economy/EconomyServices.h"
#include "meta/economy/PriceCheck.h"
#include "meta/economy/PurchaseCatalogue.h"
#include "meta/economy/StoreWrite.h"

namespace {
// The accepted numbers run from 0 to 6 with a gap at 5, which has to be excluded by hand.
bool Known(int type) {
  return type >= static_cast<int>(EBuyType::Weapon) && type <= static_cast<int>(EBuyType::Other) && type != 5;
}

bool ShowsComplete(int type) {
  return type != static_cast<int>(EBuyType::LootBox) && type != static_cast<int>(EBuyType::Other);
}

// Weapons and heroes are changed without replacing this component; putting its own content back
// signals the change to whatever watches it.
void ReplaceEquipWithItself(GlobalContext& global) {
  global.ReplaceWeaponsEquip(global.weaponsEquip()->chars);
}

bool declined = false;
}  // namespace

BuyCheckSystem::BuyCheckSystem(Contexts& contexts)
    : ReactiveSystem(*contexts.global, GlobalMatcher::Buy().Added()), _global(*contexts.global) {}

bool BuyCheckSystem::Filter(GlobalEntity* /*entity*/) {
  return true;
}

void BuyCheckSystem::Execute(const std::vector<GlobalEntity*>& entities) {
  GlobalEntity* request = entities.front();
  if (!request->hasBuy()) return;
  const BuyComponent buy = *request->buy();
  if (!Known(buy.type)) return;
  // A hero's price is looked up in the catalogue, and the price in the request is ignored.
  const ShopPrice price = buy.type == static_cast<int>(EBuyType::Hero)
                              ? PurchaseCatalogue::Get().HeroPrice(buy.value)
                              : buy.price;
  SetCheckSystem(price, _global, SuccessChain(_global, buy.type, buy.value, buy.onPurchase));
}

void BuyCheckSystem::Cleanup() {
  if (_global.hasBuy()) _global.RemoveBuy();
}

// The closure holds the context by reference and must not outlive it. The other values are its own
// copies, so it can run after Cleanup has removed the request.
std::function<void()> BuyCheckSystem::SuccessChain(GlobalContext& global, int type, int value,
                                                   std::function<void()> onPurchase) {
  return [&global, type, value, onPurchase = std::move(onPurchase)] {
    // A video payment does not pass through the balance branch of the price check, so the records
    // are touched here too.
    StoreWrite::Touch();
    // Cleared first, so that a decline left over from outside this chain cannot cancel the
    // purchase.
    declined = false;
    if (onPurchase) onPurchase();
    if (std::exchange(declined, false)) return;
    if (ShowsComplete(type)) EconomyServices::popups().ShowPurchaseComplete();
    Grant(global, type, value);
  };
}

void BuyCheckSystem::DeclineGrant() {
  declined = true;
}

void BuyCheckSystem::Grant(GlobalContext& global, int type, int value) {
  const int level = global.hasLevel() ? global.level()->value : 1;
  switch (static_cast<EBuyType>(type)) {
    case EBuyType::Weapon: {
      const auto weapon = PurchaseCatalogue::Get().Weapon(value);
      global.CreateEntity()->AddWeaponToInventory(weapon.type, value,
                                                  SCRCraft::GetRandomLvl(level, weapon.rarity));
      ReplaceEquipWithItself(global);
      break;
    }
    case EBuyType::Gold:
      global.ReplaceMoney(
          ProgressLimits::AddCapped(global.money()->Value(), value, ProgressLimits::kMaxCurrency));
      break;
    case EBuyType::Hero: {
      WeaponsEquipComponent::Character& hero = global.mutableWeaponsEquip()->GetChar(value);
      hero.opened = true;
      // A hero's starting weapon may have been fed to the craft; then there is nothing to level.
      if (auto first = hero.weapons.find(0); first != hero.weapons.end())
        first->second.level =
            SCRCraft::GetRandomLvl(level, PurchaseCatalogue::Get().Weapon(first->second.id).rarity);
      ReplaceEquipWithItself(global);
      break;
    }
    case EBuyType::LootBox:
      global.ReplaceLootbox(value);
      break;
    case EBuyType::Prem:
      global.ReplacePremium(
          ProgressLimits::AddCapped(global.premium()->Value(), value, ProgressLimits::kMaxCurrency));
      break;
    case EBuyType::Other:
      // Returns before ReplaceBoughtShop, so this type grants nothing here and leaves the work to
      // the callback.
      return;
  }
  global.ReplaceBoughtShop(type, value);
}
