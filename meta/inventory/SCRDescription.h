#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

class ContentCatalogue;

// Weapon description keys by blueprint ("Configs/CNFDescription").
class SCRDescription {
 public:
  static constexpr std::string_view Path = "Configs/CNFDescription";

  struct DescriptionInfo {
    std::string blueprintName;
    std::string description;  // localisation key
  };
  std::vector<DescriptionInfo> descriptions;

  // The descriptions of the current content catalogue, which owns them.
  static const SCRDescription& Instance();
  // Reads and checks the file from the catalogue's resources, for the catalogue to keep.
  static std::shared_ptr<SCRDescription> Load(ContentCatalogue& content);
  // Reads and checks it: every entry names a blueprint. `file` names it in errors.
  static std::shared_ptr<SCRDescription> Parse(std::string_view text, std::string_view file);

  // The description of the first entry of that blueprint; empty when none has it.
  const std::string& operator[](std::string_view blueprintName) const;
  // The descriptions of the blueprints in order, joined without a separator: one localisation key.
  std::string GetDescription(const std::vector<std::string>& blueprints) const;
};
