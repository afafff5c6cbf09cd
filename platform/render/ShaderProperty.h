#pragma once

#include <string>
#include <string_view>

namespace quarnel::render {

// Shader property and keyword names are turned into small integers once, so that hot code
// sets values by id without hashing strings.
using PropertyId = int;

// The same id for the same name for the whole process. Not thread-safe: call it on the main thread.
PropertyId PropertyToID(std::string_view name);
// Empty for an id never given out; the reference lasts as long as the process.
const std::string& PropertyName(PropertyId id);

}  // namespace quarnel::render
