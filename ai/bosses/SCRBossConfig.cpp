#include "ai/bosses/SCRBossConfig.h"

#include "platform/core/Error.h"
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
  const quarnel::Json document = quarnel::ParseJson(text, file, {.rejectDuplicateKeys = true});
  if (!document.is_object()) Broken(file, "not a JSON object");
  const auto fields = document.find("fields");
  if (fields == document.end() || !fields->is_object()) Broken(file, "no \"fields\" object");
  auto config = std::make_shared<SCRBossConfig>();
  const auto character = fields->find("character");
  if (character == fields->end() || !character->is_string() || character->get<std::string>().empty())
    Broken(file, "\"character\" must name the copies' model");
  config->character = character->get<std::string>();
  if (const auto damage = fields->find("damage"); damage != fields->end() && damage->is_number())
    config->damage = damage->get<float>();
  return config;
}

std::shared_ptr<SCRBossConfig> SCRBossConfig::Load(ContentCatalogue& content) {
  quarnel::Resources& resources = content.resources();
  const quarnel::TextAsset* asset = resources.LoadText(Path);
  if (!asset) Broken(Path, "the configuration file is missing");
  std::shared_ptr<SCRBossConfig> config = Parse(asset->text, Path);
  if (!resources.Resolve(config->character, {".json"}).has_value())
    Broken(Path, "\"" + config->character + "\" is not a resource");
  return config;
}

const SCRBossConfig& SCRBossConfig::Instance() {
  return ContentCatalogue::current().Get<SCRBossConfig>();
}
