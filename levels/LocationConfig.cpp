/*
 * Looks up a location by its 1-based number and returns a copy; a number outside the list and an
 * Error thrown while reading both end as a log entry and null.
 */
#include "levels/LocationConfig.h"

#include "levels/SCRAllLocations.h"
#include "platform/core/Error.h"
#include "platform/core/Log.h"

namespace quarnel::levels {

std::shared_ptr<::SCRLocation> LoadLocationConfig(int currentLocation) {
  try {
    const SCRAllLocations& all = SCRAllLocations::Instance();
    // Number 1 is entry 0, so 0 becomes -1 and fails the range test.
    const int index = currentLocation - 1;
    if (index >= 0 && index < static_cast<int>(all.locations.size()))
      return std::make_shared<::SCRLocation>(all.locations[static_cast<std::size_t>(index)]);
    Log::Error("Location " + std::to_string(currentLocation) + " is not configured");
  } catch (const Error& e) {
    Log::Error(e.message());
  }
  return nullptr;
}

}  // namespace quarnel::levels
