#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ai/config/SCRDropRate.h"
#include "ai/config/SCREnemyWeapon.h"

class ContentCatalogue;

// The enemies catalogue "Configs/CNFEnemiesList": the regular enemies (indexed by the spawn tables' enemy
// id) and the bosses (indexed by the location's boss). Read once per content catalogue.
class SCREnemiesConfig {
 public:
  static constexpr std::string_view Path = "Configs/CNFEnemiesList";

  struct Enemy {
    int id = 0;
    std::string prototype;  // no system reads it
    std::string assetPath;
    std::string type;
    float health = 1;
    float moveSpeed = 1;
    float rangeShot = 1;
    int rewardsExp = 0;
    std::shared_ptr<SCRDropRate> rate;
    std::shared_ptr<SCREnemyWeapon> weapon;
    std::vector<std::string> enemiesBlueprints;
  };

  std::vector<Enemy> enemies;
  std::vector<Enemy> bosses;

  // The enemies of the current content catalogue, whose references are checked against its resources
  // when read; a broken file throws an Error naming the file and the entry.
  static SCREnemiesConfig& Instance();
  // Reads and checks the file from the catalogue's resources, for the catalogue to keep.
  static std::shared_ptr<SCREnemiesConfig> Load(ContentCatalogue& content);

  // Reads and checks the text: known type keys, a weapon on every entry, speedAttack > 0, speedBullet > 0
  // and countShoots >= 1 for ranged weapons, health > 0. An Error names the entry at fault.
  static std::shared_ptr<SCREnemiesConfig> Parse(std::string_view text, std::string_view file);

  // Checks that every model, bullet and effect path names a resource and every blueprint a known one; an
  // Error names the entry at fault.
  void CheckReferences(std::string_view file, const std::function<bool(const std::string&)>& resourceExists,
                       const std::function<bool(const std::string&)>& blueprintExists) const;
};
