/*
 * Turns a JSON config into a list of blueprint names with their description keys and answers
 * lookups on it. The list keeps the file's order and is scanned from the front, so a repeated
 * blueprint is accepted and its later entries are never returned. Parsing needs only the text,
 * while Load and Instance go through the content catalogue.
 */
#include "meta/inventory/SCRDescription.h"

#include "platform/engine/ConfigReader.h"
#include "platform/engine/Json.h"
#include "runtime/core/ContentCatalogue.h"

using quarnel::ConfigReader;
using quarnel::Json;
using quarnel::LoadConfigText;
using quarnel::ParseConfigFields;

std::shared_ptr<SCRDescription> SCRDescription::Load(ContentCatalogue& content) {
  return Parse(LoadConfigText(content.resources(), Path), Path);
}

const SCRDescription& SCRDescription::Instance() {
  return ContentCatalogue::current().Get<SCRDescription>();
}

std::shared_ptr<SCRDescription> SCRDescription::Parse(std::string_view text, std::string_view file) {
  const Json fields = ParseConfigFields(text, file, "SCRDescription");
  const ConfigReader root(file, "descriptions", fields);
  const Json& rows = root.Array("descriptions");
  root.Close();
  auto table = std::make_shared<SCRDescription>();
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const ConfigReader in(file, "description " + std::to_string(i), rows[i]);
    DescriptionInfo info{in.RequireString("blueprintName"), in.String("description")};
    in.Close();
    if (info.blueprintName.empty()) in.Fail("\"blueprintName\" must name a blueprint");
    table->descriptions.push_back(std::move(info));
  }
  return table;
}

const std::string& SCRDescription::operator[](std::string_view blueprintName) const {
  // Static, so that the reference returned for a miss stays valid after the call.
  static const std::string none;
  for (const DescriptionInfo& info : descriptions)
    if (info.blueprintName == blueprintName) return info.description;
  return none;
}

std::string SCRDescription::GetDescription(const std::vector<std::string>& blueprints) const {
  std::string key;
  // If "a" has the key "sword" and "b" has "_fire", then {a, b} gives "sword_fire" and {b, a}
  // gives "_firesword"; a blueprint without an entry adds nothing.
  for (const std::string& blueprint : blueprints) key += (*this)[blueprint];
  return key;
}
