#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

class ContentCatalogue;

// The level-up bonuses ("Configs/CNFLevelUp"); a bonus is named by its index.
class SCRLevelUpStats {
 public:
  static constexpr std::string_view Path = "Configs/CNFLevelUp";

  struct LevelUp {
    // "bonusDmg", "critDmg", "lootEarn", "speed", "health" or "skill".
    std::string type;
    std::string description;  // localisation key of the bonus name
    double value = 0;         // fraction added to the bonus; 0.1 shows as +10%
  };
  std::vector<LevelUp> levelUps;

  // The bonuses of the current content catalogue, which owns them.
  static const SCRLevelUpStats& Instance();
  // Reads and checks the file from the catalogue's resources, for the catalogue to keep.
  static std::shared_ptr<SCRLevelUpStats> Load(ContentCatalogue& content);

  // Reads and checks the table: 3 to 32 entries (an offer is three distinct ids in a 32-bit set), each of
  // a known type with a finite value. `file` names it in errors.
  static std::shared_ptr<SCRLevelUpStats> Parse(std::string_view text, std::string_view file);
};
