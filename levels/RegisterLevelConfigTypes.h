#pragma once

namespace quarnel::levels {

// Registers the location configuration's records with the type registry; repeated calls change nothing.
void RegisterLevelConfigTypes();

}  // namespace quarnel::levels
