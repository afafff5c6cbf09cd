/*
 * Turns the boss configuration text into a checked SCRBossConfig. Load fetches the text from the
 * catalogue's resources and hands it to Parse, which makes the checks that need nothing but the
 * text; Load then makes the one check that needs the resources. Instance gets the object kept by
 * the current catalogue.
 */
#include "ai/bosses/SCRBossConfig.h"

#include "platform/core/Error.h"
#include "platform/engine/ConfigReader.h"
#include "platform/engine/Json.h"
#include "platform/engine/Resources.h"
#include "runtime/core/ContentCatalogue.h"

namespace {
[[noreturn]] void Broken(std::string_view file, const std::string& what) {
  throw quarnel::Error(std::string(file) + ": " + what,
                       "Ship a config of type SCRBossConfig with a character.");
}
}  // namespace

std::shared_ptr<SCRBossConfig> SCRBossConfig::Parse(std::string_view text, std::string_view file) {
  const quarnel::Json fields = quarnel::ParseConfigFields(text, file, "SCRBossConfig");
  const quarnel::ConfigReader in(file, "settings", fields);
  auto config = std::make_shared<SCRBossConfig>();
  config->character = in.RequireString("character");
  config->damage = in.Float("damage", config->damage);
  in.Close();
  // An empty name is refused here, so Load does not go on to resolve an empty path.
  if (config->character.empty()) in.Fail("\"character\" must name the copies' model");
  return config;
}

std::shared_ptr<SCRBossConfig> SCRBossConfig::Load(ContentCatalogue& content) {
  quarnel::Resources& resources = content.resources();
  const quarnel::TextAsset* asset = resources.LoadText(Path);
  if (!asset) Broken(Path, "the configuration file is missing");
  std::shared_ptr<SCRBossConfig> config = Parse(asset->text, Path);
  // The path is configured without its extension; .json is the only one tried.
  if (!resources.Resolve(config->character, {".json"}).has_value())
    Broken(Path, "\"" + config->character + "\" is not a resource");
  return config;
}

const SCRBossConfig& SCRBossConfig::Instance() {
  return ContentCatalogue::current().Get<SCRBossConfig>();
}
