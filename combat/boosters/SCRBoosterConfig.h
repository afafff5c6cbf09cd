#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

class ContentCatalogue;
class EntitySaveLoader;

// The booster catalogue ("Configs/CNFBoosterObj"); a booster's id is its index. Read and checked once, then
// kept.
class SCRBoosterConfig {
 public:
  static constexpr std::string_view Path = "Configs/CNFBoosterObj";
  // An offer shows three different boosters, so the catalogue must hold at least that many.
  static constexpr std::size_t MinimumBoosters = 3;

  // One offer card and the effect it adds.
  struct BoosterObj {
    std::string boosterName;
    std::string description;  // localisation key; {field} placeholders come from the blueprint
    int value = 0;
    std::string boosterAddTemplate;  // TotalGame blueprint with the booster's effect component
    std::string img;
  };
  std::vector<BoosterObj> allBoosters;

  // Owned by the current content catalogue, loaded on first use.
  static const SCRBoosterConfig& Instance();
  // Reads and checks the file from the catalogue's resources, for the catalogue to keep.
  static std::shared_ptr<SCRBoosterConfig> Load(ContentCatalogue& content);
  // Reads and checks the catalogue: at least three boosters, each naming a blueprint.
  static std::shared_ptr<SCRBoosterConfig> Parse(std::string_view text, std::string_view file);
  // Every boosterAddTemplate must be a TotalGame blueprint that the loader knows.
  void CheckBlueprints(EntitySaveLoader& blueprints, std::string_view file) const;
};
