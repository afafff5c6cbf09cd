#pragma once

#include <string>

// What the menu's hero preview needs of the hero and weapon catalogues. Installed by whoever owns the
// catalogues (the configuration reader by default). Not owned.
class IMenuCatalogue {
 public:
  virtual ~IMenuCatalogue() = default;
  virtual int HeroCount() const = 0;
  // The model of hero `hero` is "Player/" + this; Error outside the catalogue.
  virtual std::string PlayerGo(int hero) const = 0;
  // The model path of the weapon with this id; Error when there is none.
  virtual std::string WeaponModel(int weaponId) const = 0;
};

struct MenuCatalogue {
  // The installed catalogue, or a stand-in with no heroes that fails every model look-up.
  static const IMenuCatalogue& Get();
  // Null uninstalls; the owner must do so before destroying its catalogue.
  static void Install(const IMenuCatalogue* catalogue);
};
