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
    std::string playerGo;     // model under "Player"
    int health = 0;           // points, before the health bonus
    float skillCooldown = 0;  // seconds, before the skill bonus
    // The hero window's bars and captions only; play does not read them.
    float healthStats = 0;
    float damageStats = 0;
    std::string damageTypeStats;
    std::string weaponTypeStats;
    std::string description;
    ShopPrice price;
  };
  std::vector<Player> players;

  // The heroes of the current content catalogue, loaded on first use; owned by that catalogue and valid
  // while it lives.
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

  // Owned by the current content catalogue, like SCRPlayer::Instance.
  static const SCRMinimap& Instance();
  // Reads and checks the file from the catalogue's resources, for the catalogue to keep.
  static std::shared_ptr<SCRMinimap> Load(ContentCatalogue& content);
  static std::shared_ptr<SCRMinimap> Parse(std::string_view text, std::string_view file);
};
