/*
 * Sets the Shop component at start-up and copies it into the save record when it is set or
 * replaced. Initialize compares the record with the device's UTC date and sets either the freshly
 * drawn stock or the saved one. Execute reacts to an added Shop, writes the component's fields
 * back and requests a store write. The record is thus the source at start and the target
 * afterwards.
 */
#include "meta/shop/ShopSystem.h"

#include <memory>

#include "combat/config/SCRWeapons.h"
#include "data/generated/Global/Global.h"
#include "data/generated/components/GlobalComponents.h"
#include "meta/chests/SCRChests.h"
#include "meta/economy/StoreWrite.h"
#include "meta/shop/SCRShopConfig.h"
#include "meta/shop/ShopRules.h"
#include "platform/engine/Device.h"
#include "platform/engine/Engine.h"
#include "runtime/core/Services.h"
#include "runtime/save/SaveController.h"

namespace {
using MoneyShop = ShopComponent::MoneyShop;
using WeaponShop = ShopComponent::WeaponShop;

std::shared_ptr<std::vector<MoneyShop>> Packs(const std::vector<SCRShopConfig::Pack>& packs) {
  auto list = std::make_shared<std::vector<MoneyShop>>();
  for (const SCRShopConfig::Pack& pack : packs) list->push_back({pack.count, pack.price, nullptr});
  return list;
}
}  // namespace

ShopSystem::ShopSystem(Contexts& contexts, Services& services)
    : ReactiveSystem(*contexts.global, GlobalMatcher::Shop().Added()),
      _global(*contexts.global),
      _device(services.engine->device()) {}

void ShopSystem::Initialize() {
  const auto& saved = SaveController::Instance().Shop;
  const std::string today = _device.utcDate();
  auto chests = std::make_shared<std::vector<MoneyShop>>();
  for (const SCRChests::Chest& chest : SCRChests::Instance().chests)
    chests->push_back({1, chest.price, nullptr});
  const SCRShopConfig& config = SCRShopConfig::Instance();
  // The stock is drawn every time, kept only on a new day: the game's generator then moves on the same
  // whatever the date, and a run after the menu does not depend on the day it is played.
  const WeaponsEquipComponent& inventory = *_global.weaponsEquip();
  // Needs weaponsEquip to be set already: the opened heroes are read from it during the draw.
  ShopRules::Stock stock = ShopRules::DrawStock(
      config, SCRWeapons::Instance(), [&inventory](int hero) { return inventory.GetChar(hero).opened; });
  // A record of the same day that lacks its best weapon or its offers also takes the new stock;
  // past this test both can be used.
  if (ShopRules::NeedsRestock(saved.prevDate, today) || !saved.bestWeapon || !saved.weapons) {
    _global.SetShop(today, ShopRules::FreeChestsPerDay, stock.bestOffer,
                    std::make_shared<std::vector<WeaponShop>>(std::move(stock.weapons)), Packs(config.moneys),
                    chests, Packs(config.prems));
    return;
  }
  // The saved date is kept, so the next restock is still measured from the day this stock was
  // drawn.
  _global.SetShop(saved.prevDate, saved.dailyProgress, *saved.bestWeapon, saved.weapons,
                  saved.money ? saved.money : Packs(config.moneys), chests,
                  std::make_shared<std::vector<MoneyShop>>());
}

bool ShopSystem::Filter(GlobalEntity* entity) {
  // An entity may have lost Shop since it was collected, and Execute reads the component straight
  // away.
  return entity->hasShop();
}

void ShopSystem::Execute(const std::vector<GlobalEntity*>& entities) {
  const ShopComponent& shop = *entities.front()->shop();
  auto& record = SaveController::Instance().Shop;
  record.bestWeapon = shop.bestOffer;
  record.prevDate = shop.timePrev;
  record.weapons = shop.weapons;
  record.money = shop.shop;
  record.dailyProgress = shop.purchasedFree;
  StoreWrite::Request();
}
