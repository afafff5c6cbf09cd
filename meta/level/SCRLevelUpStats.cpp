/*
 * Reads the table of level-up bonuses from a JSON config and checks its size and the type of each
 * entry. A row's position becomes the bonus id, which offers store as a bit number. Reordering the
 * rows therefore changes which bonuses a recorded offer refers to.
 */
#include "meta/level/SCRLevelUpStats.h"

#include "meta/level/LevelUpRules.h"
#include "platform/engine/ConfigReader.h"
#include "platform/engine/Json.h"
#include "runtime/core/ContentCatalogue.h"

using quarnel::ConfigReader;
using quarnel::Json;
using quarnel::LoadConfigText;
using quarnel::ParseConfigFields;

std::shared_ptr<SCRLevelUpStats> SCRLevelUpStats::Load(ContentCatalogue& content) {
  return Parse(LoadConfigText(content.resources(), Path), Path);
}

const SCRLevelUpStats& SCRLevelUpStats::Instance() {
  return ContentCatalogue::current().Get<SCRLevelUpStats>();
}

std::shared_ptr<SCRLevelUpStats> SCRLevelUpStats::Parse(std::string_view text, std::string_view file) {
  const Json fields = ParseConfigFields(text, file, "SCRLevelUpStats");
  const ConfigReader root(file, "levelUps", fields);
  const Json& rows = root.Array("levelUps");
  root.Close();
  // A 33rd entry, id 32, would fold onto bit 0 in DrawOffer and could never be offered itself.
  if (rows.size() < 3 || rows.size() > 32) root.Fail("\"levelUps\" must hold 3 to 32 entries");
  auto table = std::make_shared<SCRLevelUpStats>();
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const ConfigReader in(file, "level-up " + std::to_string(i), rows[i]);
    LevelUp entry;
    entry.type = in.String("type");
    entry.description = in.String("description");
    entry.value = in.RequireDouble("value");
    in.Close();
    // IsKnownType uses the same name lookup as Apply, so an accepted type has a stats field to add
    // to.
    if (!LevelUpRules::IsKnownType(entry.type))
      in.Fail("\"type\" must be one of bonusDmg, critDmg, lootEarn, speed, health, skill");
    table->levelUps.push_back(std::move(entry));
  }
  return table;
}
