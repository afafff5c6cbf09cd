#pragma once

// The game's JSON type by name only, for headers that pass documents by reference: the full library
// header is among the heaviest the build parses.
#include <nlohmann/json_fwd.hpp>

namespace quarnel {

// Content JSON keeps members in the order of the text.
using Json = nlohmann::ordered_json;

}  // namespace quarnel
