#pragma once

#include <string>

#include "meta/economy/PurchaseCatalogue.h"
#include "meta/menu/MenuCatalogue.h"

// The menus' view of the combat catalogues: the hero catalogue SCRPlayer and the weapon catalogue
// SCRWeapons of the current content (weapon models are "Weapons/" + objPath).
class CombatCatalogue final : public IMenuCatalogue, public IPurchaseCatalogue {
 public:
  int HeroCount() const override;
  std::string PlayerGo(int hero) const override;
  std::string WeaponModel(int weaponId) const override;
  WeaponInfo Weapon(int id) const override;
  ShopPrice HeroPrice(int hero) const override;
};
