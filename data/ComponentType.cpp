/*
 * Turns a blueprint's component name into its position in a list of names by a linear search, and
 * throws when nothing matches.
 */
#include "data/ComponentType.h"

#include <string>

#include "platform/core/Error.h"

int FindBlueprintIndex(std::span<const std::string> componentNames, std::string_view name,
                       std::string_view lookupName) {
  constexpr std::string_view suffix = "Component";
  std::string_view bare = name;
  // One ending goes at most, so "HealthComponent" and "Health" both search for "Health".
  if (bare.ends_with(suffix)) bare.remove_suffix(suffix.size());
  for (std::size_t i = 0; i < componentNames.size(); ++i)
    if (componentNames[i] == bare) return static_cast<int>(i);
  throw quarnel::Error(std::string(bare) + " is not in " + std::string(lookupName),
                       "Blueprints name components as the index table does, letter for letter.");
}
