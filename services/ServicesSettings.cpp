/*
 * Turns the JSON settings text into a ServicesSettings value and hands it out. Parse throws on a
 * broken rule, and Read turns that into a log entry and default settings. Load wraps Read's result
 * for a content catalogue, while Instance prefers a value given to Set over the catalogue's.
 */
#include "services/ServicesSettings.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "platform/core/Error.h"
#include "platform/core/Log.h"
#include "platform/engine/ConfigReader.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Json.h"
#include "platform/engine/Resources.h"
#include "runtime/core/ContentCatalogue.h"

using quarnel::ConfigReader;

namespace {

// A name's position here is its index in achievements, so reordering the names would attach
// identifiers and targets to other types.
constexpr std::string_view kTypeNames[ServicesSettings::kAchievementTypes] = {
    "KillsTier1",      "KillsTier2",      "KillsTier3",  "KillBossesTier1",
    "KillBossesTier2", "KillBossesTier3", "GetLegendary"};

int TypeIndex(std::string_view name) {
  const auto found = std::find(std::begin(kTypeNames), std::end(kTypeNames), name);
  return found == std::end(kTypeNames) ? -1 : static_cast<int>(found - std::begin(kTypeNames));
}

// Settings put in place of every content's own by Set.
std::optional<ServicesSettings>& Replaced() {
  static std::optional<ServicesSettings> settings;
  return settings;
}

}  // namespace

ServicesSettings ServicesSettings::Parse(std::string_view text, std::string_view file) {
  const quarnel::Json document = quarnel::ParseConfigDocument(text, file);
  const ConfigReader root(file, "settings", document);
  // Stands in for an absent gamesService or ads section, so the reads below fall back to their
  // default arguments.
  const quarnel::Json empty = quarnel::Json::object();
  const quarnel::Json* games = root.Find("gamesService");
  const quarnel::Json* achievements = root.Find("achievements");
  const quarnel::Json* ads = root.Find("ads");
  root.Close();

  ServicesSettings settings;
  const ConfigReader gamesIn(file, "gamesService", games ? *games : empty);
  settings.savedGames = gamesIn.Bool("savedGames", true);
  settings.debugLog = gamesIn.Bool("debugLog", false);
  gamesIn.Close();
  if (achievements) {
    const quarnel::Json& rows = root.Array("achievements");
    std::array<bool, kAchievementTypes> seen{};
    for (std::size_t i = 0; i < rows.size(); ++i) {
      const ConfigReader in(file, "achievement " + std::to_string(i), rows[i]);
      const std::string name = in.RequireString("type");
      const int type = TypeIndex(name);
      if (type < 0) in.Fail("\"type\" \"" + name + "\" is not an achievement type");
      // The exchange marks the type as seen and returns the old mark, so the first row passes and
      // a second of the same type fails.
      if (std::exchange(seen[type], true)) in.Fail("\"type\" \"" + name + "\" appears twice");
      // A missing target becomes 1, and so does one below the minimum: 0 or -3 is raised to 1.
      settings.achievements[type] = {in.String("id"), std::max(1, in.Int("target", 1))};
      in.Close();
    }
  }
  // A type without a row still has its empty default id, so it is reported here too. This is only
  // a warning, and the settings are still returned.
  for (int type = 0; type < kAchievementTypes; ++type)
    if (settings.achievements[type].id.empty())
      quarnel::Log::Warning(std::string(file) + ": no identifier for achievement " +
                            std::string(kTypeNames[type]));
  const ConfigReader adsIn(file, "ads", ads ? *ads : empty);
  settings.adsGameId = adsIn.String("gameId");
  settings.adsTestMode = adsIn.Bool("testMode", false);
  // Absent gives 5 seconds, 0.5 becomes 1 and 90 becomes 60.
  settings.videoSeconds = std::clamp(adsIn.Float("videoSeconds", 5.0f), 1.0f, 60.0f);
  adsIn.Close();
  return settings;
}

ServicesSettings ServicesSettings::Read(quarnel::Resources& resources) {
  const quarnel::TextAsset* text = resources.LoadText(Path);
  if (!text) {
    quarnel::Log::Error(std::string(Path) + " is missing; the services have no identifiers");
    return {};
  }
  try {
    return Parse(text->text, Path);
  } catch (const quarnel::Error& e) {
    // Nothing read before the error survives: one bad achievement row also drops the file's
    // savedGames and ads values.
    quarnel::Log::Error(e.message() + "; the services have no identifiers");
    return {};
  }
}

quarnel::backends::GamesServiceConfig ServicesSettings::GamesConfig() const {
  quarnel::backends::GamesServiceConfig config;
  config.savedGames = savedGames;
  config.debugLog = debugLog;
  // Achievements without an identifier are left out. If two types share one, the later type's
  // target replaces the earlier.
  for (const AchievementSetting& a : achievements)
    if (!a.id.empty()) config.achievementTargets[a.id] = a.target;
  return config;
}

std::shared_ptr<ServicesSettings> ServicesSettings::Load(ContentCatalogue& content) {
  return std::make_shared<ServicesSettings>(Read(content.resources()));
}

const ServicesSettings& ServicesSettings::Instance() {
  if (const auto& replaced = Replaced()) return *replaced;
  return ContentCatalogue::current().Get<ServicesSettings>();
}

void ServicesSettings::Set(ServicesSettings settings) {
  // Once the optional holds a value, this assigns into the same object, which is why its address
  // stays the same.
  Replaced() = std::move(settings);
}
