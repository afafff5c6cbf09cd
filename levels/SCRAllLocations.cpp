/*
 * Loads the list of play locations and picks one for a stage. Load fetches the text and builds the
 * lookup for templates and files, and Parse reads the records and checks each location through
 * that lookup. Any broken rule throws, so a caller receives either a complete list or none.
 * Instance goes through the current content catalogue, so its reference should not be kept across
 * a change of catalogue.
 */
#include "levels/SCRAllLocations.h"

#include <cmath>
#include <string>

#include "levels/LocationRules.h"
#include "levels/RegisterLevelConfigTypes.h"
#include "platform/core/Error.h"
#include "platform/engine/ConfigReader.h"
#include "platform/engine/Json.h"
#include "platform/engine/Resources.h"
#include "platform/engine/TypeRegistry.h"
#include "runtime/core/ContentCatalogue.h"

namespace quarnel::levels {

// With three locations, stage 4 gives 4 - 1 * 3 = 1 and stage -1 gives -1 + 3 = 2. A fraction is
// dropped last, so 3.5 gives 0.
int SCRAllLocations::GetLocation(float stage) const {
  if (locations.empty()) throw Error("No play locations are configured", std::string(Path));
  const float n = static_cast<float>(locations.size());
  return static_cast<int>(stage - std::floor(stage / n) * n);
}

SCRAllLocations SCRAllLocations::Parse(std::string_view text, std::string_view source,
                                       const ContentLookup& lookup) {
  // The types must be registered before Require looks up the record type below.
  RegisterLevelConfigTypes();
  const std::string where(source);
  const auto refuse = [&](const std::string& field, const std::string& rule) {
    throw Error(where + ": " + field + ": " + rule, "fix the location configuration");
  };
  SCRAllLocations all;
  ReadConfigRecord(TypeRegistry::global().Require(typeid(SCRAllLocations)), &all,
                   ParseConfigFields(text, source, "SCRAllLocations"), source);
  if (all.locations.empty()) refuse("locations", "at least one location is required");
  // Pushed in list order, so pieces[i] describes locations[i]; the indexed name lets an error
  // point at the entry.
  for (std::size_t i = 0; i < all.locations.size(); ++i)
    all.pieces.push_back(
        CheckLocation(all.locations[i], source, "locations[" + std::to_string(i) + "]", lookup));
  return all;
}

SCRAllLocations SCRAllLocations::Load(Resources& resources) {
  const TextAsset* text = resources.LoadText(Path);
  if (!text) throw Error(std::string(Path) + ": the location configuration is missing", "add it to content");
  ContentLookup lookup;
  // These callbacks hold resources by reference, which is enough because they are used only for
  // the Parse call below.
  lookup.templateRoot = [&resources](std::string_view path) -> const Json* {
    const ObjectTemplate* found = resources.LoadTemplate(path);
    return found ? &found->root() : nullptr;
  };
  lookup.exists = [&resources](std::string_view path) {
    return resources.Resolve(path, {".json", ".png", ".txt"}).has_value();
  };
  return Parse(text->text, Path, lookup);
}

std::shared_ptr<SCRAllLocations> SCRAllLocations::Load(ContentCatalogue& content) {
  return std::make_shared<SCRAllLocations>(Load(content.resources()));
}

const SCRAllLocations& SCRAllLocations::Instance() {
  return ContentCatalogue::current().Get<SCRAllLocations>();
}

}  // namespace quarnel::levels
