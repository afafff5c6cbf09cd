#pragma once

#include <memory>
#include <string>
#include <string_view>

class ContentCatalogue;

// The boss configuration "Configs/CNFBossConfig": the model of the illusionist's copies and helpers.
// Read and checked once per content catalogue; the file does not change while the game runs.
class SCRBossConfig {
 public:
  static constexpr std::string_view Path = "Configs/CNFBossConfig";

  std::string character;
  float damage = 0;  // no system reads it

  // A missing or broken file, or a character that names no resource, throws an Error naming the file.
  static const SCRBossConfig& Instance();
  // Reads and checks the file from the catalogue's resources, for the catalogue to keep.
  static std::shared_ptr<SCRBossConfig> Load(ContentCatalogue& content);
  static std::shared_ptr<SCRBossConfig> Parse(std::string_view text, std::string_view file);
};
