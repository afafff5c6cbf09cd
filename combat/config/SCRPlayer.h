#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/values/ShopValues.h"

class ContentCatalogue;

// The hero catalogue ("Configs/CNFPlayers"), by hero index; hero n wields weapon pack n.
class SCRPlayer {
 public:
  static constexpr std::string_view Path = "Configs/CNFPlayers";

  struct Player {
    std::string nameHero;
    std::string playerGo;
    int health = 0;
    float skillCooldown = 0;
    float healthStats = 0;
    float damageStats = 0;
    std::string damageTypeStats;
    std::string weaponTypeStats;
    std::string description;
    ShopPrice price;
  };
  std::vector<Player> players;

  // The heroes of the current content catalogue.
  static SCRPlayer& Instance();
  // Reads and checks the file from the catalogue's resources, for the catalogue to keep.
  static std::shared_ptr<SCRPlayer> Load(ContentCatalogue& content);
  // Reads and checks the catalogue (a model name, health above 0, a cooldown of 0 or more, a known
  // currency); `file` names the file in errors.
  static std::shared_ptr<SCRPlayer> Parse(std::string_view text, std::string_view file);
};

// The minimap settings ("Configs/CNFMinimap"), read once and kept.
class SCRMinimap {
 public:
  static constexpr std::string_view Path = "Configs/CNFMinimap";

  std::string defaultMaterial;
  std::string playerMarker;

  static const SCRMinimap& Instance();
  // Reads and checks the file from the catalogue's resources, for the catalogue to keep.
  static std::shared_ptr<SCRMinimap> Load(ContentCatalogue& content);
  static std::shared_ptr<SCRMinimap> Parse(std::string_view text, std::string_view file);
};
