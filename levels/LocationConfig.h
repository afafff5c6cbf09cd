#pragma once

#include <memory>

#include "levels/SCRLocation.h"

// The running stage's location as the Game context's LocationConfig holds it.
class SCRLocation final : public quarnel::levels::SCRLocation {
 public:
  explicit SCRLocation(const quarnel::levels::SCRLocation& location)
      : quarnel::levels::SCRLocation(location) {}
};

namespace quarnel::levels {

// The configured location at the 1-based index, or null (logged) when the configuration lacks it or can
// not be read. The result is a copy of its own, for the Game context to hold.
std::shared_ptr<::SCRLocation> LoadLocationConfig(int currentLocation);

}  // namespace quarnel::levels
