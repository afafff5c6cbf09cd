#pragma once

namespace quarnel::render {

// Four floats as shader vectors take them.
struct Vector4 {
  float x = 0, y = 0, z = 0, w = 0;
  constexpr bool operator==(const Vector4&) const = default;
};

}  // namespace quarnel::render
