/*
 * Turns the catalogue's text into a list of boosters whose positions serve as their ids. Load
 * fetches the text and hands it to Parse, which checks what the text alone can show;
 * CheckBlueprints runs later, once a loader is at hand to look up the blueprint names. Failures
 * name the file and the booster's index.
 */
#include "combat/boosters/SCRBoosterConfig.h"

#include "platform/core/Error.h"
#include "platform/engine/ConfigReader.h"
#include "platform/engine/Json.h"
#include "runtime/blueprints/EntitySaveLoader.h"
#include "runtime/core/ContentCatalogue.h"

using quarnel::ConfigReader;
using quarnel::LoadConfigText;

std::shared_ptr<SCRBoosterConfig> SCRBoosterConfig::Load(ContentCatalogue& content) {
  return Parse(LoadConfigText(content.resources(), Path), Path);
}

const SCRBoosterConfig& SCRBoosterConfig::Instance() {
  return ContentCatalogue::current().Get<SCRBoosterConfig>();
}

std::shared_ptr<SCRBoosterConfig> SCRBoosterConfig::Parse(std::string_view text, std::string_view file) {
  const quarnel::Json fields = quarnel::ParseConfigFields(text, file, "SCRBoosterConfig");
  const ConfigReader catalogue(file, "catalogue", fields);
  // A reference into the parsed fields, which must stay alive until the loop below is done.
  const quarnel::Json& rows = catalogue.Array("allBoosters");
  catalogue.Close();
  if (rows.size() < MinimumBoosters)
    catalogue.Fail("\"allBoosters\" must hold at least " + std::to_string(MinimumBoosters) +
                   " boosters, since an offer shows three different ones");
  auto config = std::make_shared<SCRBoosterConfig>();
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const ConfigReader in(file, "booster " + std::to_string(i), rows[i]);
    BoosterObj booster;
    booster.boosterName = in.String("boosterName");
    booster.description = in.String("description");
    booster.value = in.Int("value", 0);
    booster.boosterAddTemplate = in.RequireString("boosterAddTemplate");
    booster.img = in.String("img");
    in.Close();
    // Being present is not enough: an empty name is refused here too, before the row joins the
    // list.
    if (booster.boosterAddTemplate.empty()) in.Fail("\"boosterAddTemplate\" must name a TotalGame blueprint");
    // Rows are kept in file order, because DrawBoosterOffer and BoosterAddSystem use the index as
    // the id.
    config->allBoosters.push_back(std::move(booster));
  }
  return config;
}

void SCRBoosterConfig::CheckBlueprints(EntitySaveLoader& blueprints, std::string_view file) const {
  for (std::size_t i = 0; i < allBoosters.size(); ++i) {
    const std::string& name = allBoosters[i].boosterAddTemplate;
    const EntityTemplate* blueprint = blueprints.GetTemplate(name);
    // An unknown name gives null and is tested first, so the context is read only from a blueprint
    // that exists.
    if (!blueprint || blueprint->Context != "TotalGame")
      throw quarnel::Error(std::string(file) + ": booster " + std::to_string(i) +
                           ": \"boosterAddTemplate\" \"" + name + "\" is not a TotalGame blueprint");
  }
}
