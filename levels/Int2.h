#pragma once

#include <compare>

namespace quarnel::levels {

// An integer cell position or size on the layout plane (x, y) or in a grid.
struct Int2 {
  int x = 0, y = 0;

  constexpr Int2() = default;
  constexpr Int2(int x_, int y_) : x(x_), y(y_) {}

  constexpr Int2 operator+(Int2 o) const { return {x + o.x, y + o.y}; }
  constexpr Int2 operator-(Int2 o) const { return {x - o.x, y - o.y}; }
  constexpr Int2 operator*(int s) const { return {x * s, y * s}; }
  Int2& operator+=(Int2 o) { return *this = *this + o; }
  constexpr auto operator<=>(const Int2&) const = default;
};

}  // namespace quarnel::levels
