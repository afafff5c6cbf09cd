#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/engine/Json.h"

namespace quarnel::backends {

// A member of a JSON object read from a file the player can edit: the fallback when it is missing or of
// another type (nlohmann's value() would throw).
template <class T>
T Field(const Json& object, const char* key, T fallback) {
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

// A file's JSON through the game's bounded parser; null when it is not JSON (the caller treats that as a
// damaged file, like any other value of the wrong kind).
inline Json ParseFileJson(const std::vector<std::uint8_t>& bytes, std::string_view source) {
  try {
    return ParseJson(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), source);
  } catch (const std::exception&) {
    return nullptr;
  }
}

}  // namespace quarnel::backends
