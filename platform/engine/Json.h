#pragma once

#include <nlohmann/json.hpp>

namespace quarnel {

// Content JSON keeps members in the order of the text.
using Json = nlohmann::ordered_json;

}  // namespace quarnel
