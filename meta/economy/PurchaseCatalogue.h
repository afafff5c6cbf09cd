#pragma once

#include "data/values/ShopValues.h"

// What a purchase needs of the weapon and hero catalogues. Installed by whoever owns the catalogues; until
// then every look-up is an error that says so. Not owned.
class IPurchaseCatalogue {
 public:
  struct WeaponInfo {
    int type = 0;  // the hero (pack) it belongs to
    int rarity = 0;
  };
  virtual ~IPurchaseCatalogue() = default;
  // Error when no weapon has this id.
  virtual WeaponInfo Weapon(int id) const = 0;
  // The hero's catalogue price; Error for an index outside the catalogue.
  virtual ShopPrice HeroPrice(int hero) const = 0;
};

struct PurchaseCatalogue {
  // The installed catalogue, or the stand-in that fails every look-up.
  static const IPurchaseCatalogue& Get();
  // Null uninstalls; the owner must do so before destroying it.
  static void Install(const IPurchaseCatalogue* catalogue);
};
