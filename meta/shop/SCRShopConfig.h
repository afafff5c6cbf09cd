#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/values/ShopValues.h"
#include "platform/core/Math.h"

class ContentCatalogue;
class SCRWeapons;

// The shop configuration ("Configs/CNFShopConfig"). Weapon pools name catalogue ids.
class SCRShopConfig {
 public:
  static constexpr std::string_view Path = "Configs/CNFShopConfig";

  // A coin or crystal pack.
  struct Pack {
    int count = 0;  // coins or crystals it grants
    ShopPrice price;
    // Resource path of the pack icon.
    std::string sprite;
  };
  // The best offer's weapon pool.
  std::vector<int> bestOffer;
  std::vector<Pack> moneys;
  std::vector<Pack> prems;
  // Price of an offered weapon, by rarity.
  std::array<ShopPrice, 3> prices;
  std::vector<int> rareWeapons;
  std::vector<int> simpleWeapons;
  quarnel::Color moneyColor;
  quarnel::Color crystalColor;
  std::array<quarnel::Color, 3> rareColors;
  std::vector<quarnel::Color> chestColors;

  // The configuration of the current content catalogue, which owns it.
  static const SCRShopConfig& Instance();
  // Reads and checks the file from the catalogue's resources, for the catalogue to keep.
  static std::shared_ptr<SCRShopConfig> Load(ContentCatalogue& content);

  // Reads and checks it: three prices, three rarity colours, non-empty weapon pools, at least one coin and
  // one crystal pack (their first icons are the chest window's), pack counts above 0, colours "#RRGGBB" or
  // "#RRGGBBAA". `file` names it in errors.
  static std::shared_ptr<SCRShopConfig> Parse(std::string_view text, std::string_view file);
  // Fails naming `file` when a pool names an id the weapon catalogue does not have.
  void CheckWeapons(SCRWeapons& weapons, std::string_view file) const;
};
