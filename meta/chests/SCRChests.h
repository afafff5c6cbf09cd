#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/values/ShopValues.h"

class ContentCatalogue;
class SCRWeapons;

// The chest kinds ("Configs/CNFChests"); a chest is named by its index.
class SCRChests {
 public:
  static constexpr std::string_view Path = "Configs/CNFChests";

  struct Chest {
    std::string nameChest;  // text key
    std::string backColor;
    ShopPrice price;
    // Coins and weapon count are drawn in [min, max).
    int minMoney = 0;
    int maxMoney = 0;
    int minCount = 0;
    int maxCount = 0;
    std::string img;  // resource path of the chest's picture
    // Base weight of each rarity: 0 common, 1 rare, 2 legendary.
    std::vector<float> weights;
  };
  std::vector<Chest> chests;

  // The chests of the current content catalogue, checked against its weapon catalogue when read.
  static const SCRChests& Instance();
  // Reads and checks the file from the catalogue's resources, for the catalogue to keep.
  static std::shared_ptr<SCRChests> Load(ContentCatalogue& content);

  // Reads and checks the chests: kinds 0 and 1 exist (the daily rewards give them), the bounds are ordered
  // and not negative, the weights are finite, not negative and not all zero. `file` names it in errors.
  static std::shared_ptr<SCRChests> Parse(std::string_view text, std::string_view file);
  // Fails naming `file` when a weapon pack has no weapon of a rarity some chest can draw.
  void CheckWeapons(const SCRWeapons& weapons, std::string_view file) const;

  // The chest of kind `kind`; fails for a kind outside the list.
  const Chest& At(int kind) const;
};
