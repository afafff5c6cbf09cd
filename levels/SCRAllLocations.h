#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "levels/LocationTemplates.h"
#include "levels/SCRLocation.h"

class ContentCatalogue;
namespace quarnel {
class Resources;
}

namespace quarnel::levels {

// The ordered play locations ("Configs/CNFAllLocations"), each with the facts of its templates. A file
// that breaks a rule is refused as a whole.
struct SCRAllLocations {
  static constexpr std::string_view Path = "Configs/CNFAllLocations";

  std::vector<SCRLocation> locations;
  std::vector<LocationTemplates> pieces;  // one per location, filled by the loader

  // The zero-based location for a stage or difficulty: a floating-point repeat over the list, so
  // negative values wrap to its top.
  int GetLocation(float stage) const;

  // Reads and checks the configuration; throws Error naming the file, the field and the rule broken.
  static SCRAllLocations Load(Resources& resources);
  // The same over any source: text is the file's JSON, lookup answers for the templates it names.
  static SCRAllLocations Parse(std::string_view text, std::string_view source, const ContentLookup& lookup);
  // The locations of the current content catalogue, read and checked once there; owned by that catalogue.
  static const SCRAllLocations& Instance();
  // Reads and checks the configuration from the catalogue's resources, for the catalogue to keep.
  static std::shared_ptr<SCRAllLocations> Load(ContentCatalogue& content);
};

}  // namespace quarnel::levels
