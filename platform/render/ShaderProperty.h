#pragma once

#include <string>
#include <string_view>

namespace quarnel::render {

// Shader property and keyword names are turned into small integers once, so that hot code
// sets values by id without hashing strings.
using PropertyId = int;

PropertyId PropertyToID(std::string_view name);
const std::string& PropertyName(PropertyId id);

}  // namespace quarnel::render
