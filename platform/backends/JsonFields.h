#pragma once

#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>

namespace quarnel::backends {

// A member of a JSON object read from a file the player can edit: the fallback when it is missing or of
// another type (nlohmann's value() would throw).
template <class T>
T Field(const nlohmann::json& object, const char* key, T fallback) {
  const auto found = object.find(key);
  if (found == object.end()) return fallback;
  if constexpr (std::is_same_v<T, bool>) {
    return found->is_boolean() ? found->template get<bool>() : fallback;
  } else if constexpr (std::is_integral_v<T>) {
    if (!found->is_number_integer()) return fallback;
    const auto v = found->template get<long long>();
    if (v < static_cast<long long>(std::numeric_limits<T>::min()) ||
        v > static_cast<long long>(std::numeric_limits<T>::max()))
      return fallback;
    return static_cast<T>(v);
  } else {
    return found->is_string() ? found->template get<std::string>() : fallback;
  }
}

}  // namespace quarnel::backends
