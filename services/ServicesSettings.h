#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "platform/backends/GamesService.h"

class ContentCatalogue;
namespace quarnel {
class Resources;
}

// The settings of the outside services ("Configs/ServicesSettings"): the games service's set-up, the
// identifier and target of each achievement, the advertising service's game identifier. No identifier is
// built into the code: a missing or broken file leaves them empty (reports for them go nowhere) and says so.
struct ServicesSettings {
  static constexpr std::string_view Path = "Configs/ServicesSettings";
  static constexpr int kAchievementTypes = 7;

  struct AchievementSetting {
    std::string id;
    int target = 1;  // steps to unlock, at least 1
  };

  bool savedGames = true;
  bool debugLog = false;
  std::array<AchievementSetting, kAchievementTypes> achievements{};  // by EAchievementType
  std::string adsGameId;
  bool adsTestMode = false;
  float videoSeconds = 5;  // length of a desktop stand-in video, 1..60 seconds

  // Reads the file; problems are logged and leave the defaults.
  static ServicesSettings Read(quarnel::Resources& resources);
  // Throws Error naming the file, the entry and the member when the text breaks a rule.
  static ServicesSettings Parse(std::string_view text, std::string_view file);
  // The games service's configuration: ids with their targets.
  quarnel::backends::GamesServiceConfig GamesConfig() const;

  // The settings of a content catalogue, read from its resources once.
  static std::shared_ptr<ServicesSettings> Load(ContentCatalogue& content);
  // The current content catalogue's settings, or those given to Set.
  static const ServicesSettings& Instance();
  // Puts `settings` in place of every content's own from now on (tests); references from Instance after
  // an earlier Set stay valid and see them.
  static void Set(ServicesSettings settings);
};
