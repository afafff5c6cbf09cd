#include "services/ServicesSettings.h"

#include <algorithm>
#include <optional>

#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Json.h"
#include "platform/engine/Resources.h"

namespace {

constexpr std::string_view kTypeNames[ServicesSettings::kAchievementTypes] = {
    "KillsTier1",      "KillsTier2",      "KillsTier3",  "KillBossesTier1",
    "KillBossesTier2", "KillBossesTier3", "GetLegendary"};

int TypeIndex(std::string_view name) {
  const auto found = std::find(std::begin(kTypeNames), std::end(kTypeNames), name);
  return found == std::end(kTypeNames) ? -1 : static_cast<int>(found - std::begin(kTypeNames));
}

std::optional<ServicesSettings>& Shared() {
  static std::optional<ServicesSettings> settings;
  return settings;
}

template <class T>
T Get(const quarnel::Json& object, const char* key, T fallback) {
  if (!object.is_object()) return fallback;
  const auto found = object.find(key);
  if (found == object.end()) return fallback;
  if constexpr (std::is_same_v<T, bool>)
    return found->is_boolean() ? found->template get<bool>() : fallback;
  else if constexpr (std::is_same_v<T, std::string>)
    return found->is_string() ? found->template get<std::string>() : fallback;
  else
    return found->is_number() ? found->template get<T>() : fallback;
}

}  // namespace

ServicesSettings ServicesSettings::Parse(std::string_view text, std::string_view file) {
  ServicesSettings settings;
  quarnel::Json root;
  try {
    root = quarnel::ParseJson(text, file);
  } catch (const std::exception& e) {
    quarnel::Log::Error(std::string(e.what()) + "; the services have no identifiers");
    return settings;
  }
  if (!root.is_object()) {
    quarnel::Log::Error(std::string(file) + ": not a JSON object; the services have no identifiers");
    return settings;
  }
  const quarnel::Json empty = quarnel::Json::object();
  const auto& games = root.contains("gamesService") ? root["gamesService"] : empty;
  settings.savedGames = Get(games, "savedGames", true);
  settings.debugLog = Get(games, "debugLog", false);
  if (root.contains("achievements") && root["achievements"].is_array()) {
    for (const auto& entry : root["achievements"]) {
      const int type = TypeIndex(Get(entry, "type", std::string()));
      if (type < 0) {
        quarnel::Log::Warning(std::string(file) + ": an achievement of unknown type is ignored");
        continue;
      }
      settings.achievements[type] = {Get(entry, "id", std::string()), std::max(1, Get(entry, "target", 1))};
    }
  }
  for (int type = 0; type < kAchievementTypes; ++type)
    if (settings.achievements[type].id.empty())
      quarnel::Log::Warning(std::string(file) + ": no identifier for achievement " +
                            std::string(kTypeNames[type]));
  const auto& ads = root.contains("ads") ? root["ads"] : empty;
  settings.adsGameId = Get(ads, "gameId", std::string());
  settings.adsTestMode = Get(ads, "testMode", false);
  settings.videoSeconds = std::clamp(Get(ads, "videoSeconds", 5.0f), 1.0f, 60.0f);
  return settings;
}

ServicesSettings ServicesSettings::Read(quarnel::Resources& resources) {
  const quarnel::TextAsset* text = resources.LoadText(Path);
  if (!text) {
    quarnel::Log::Error(std::string(Path) + " is missing; the services have no identifiers");
    return {};
  }
  return Parse(text->text, Path);
}

quarnel::backends::GamesServiceConfig ServicesSettings::GamesConfig() const {
  quarnel::backends::GamesServiceConfig config;
  config.savedGames = savedGames;
  config.debugLog = debugLog;
  for (const AchievementSetting& a : achievements)
    if (!a.id.empty()) config.achievementTargets[a.id] = a.target;
  return config;
}

const ServicesSettings& ServicesSettings::Instance() {
  auto& shared = Shared();
  if (!shared) {
    auto* engine = quarnel::Engine::currentOrNull();
    shared = engine ? Read(engine->resources()) : ServicesSettings{};
  }
  return *shared;
}

void ServicesSettings::Set(ServicesSettings settings) {
  Shared() = std::move(settings);
}
