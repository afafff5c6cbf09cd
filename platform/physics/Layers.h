#pragma once

#include <array>
#include <cstdint>

namespace quarnel::physics {

// 32-bit layer mask; an int -1 converts to "all layers".
using LayerMask = std::uint32_t;
inline constexpr LayerMask kAllLayers = 0xFFFFFFFFu;
inline constexpr int kLayerCount = 32;

// The bit of one layer; shifts are done on unsigned values, out-of-range layers give no bit.
constexpr LayerMask LayerBit(int layer) {
  return layer >= 0 && layer < kLayerCount ? LayerMask{1} << static_cast<unsigned>(layer) : 0u;
}

constexpr bool InMask(LayerMask mask, int layer) {
  return (mask & LayerBit(layer)) != 0;
}

// Which pairs of layers collide; symmetric, every pair collides until told otherwise.
class CollisionMatrix {
 public:
  CollisionMatrix() { rows_.fill(kAllLayers); }

  void SetCollides(int a, int b, bool collides);
  bool Collides(int a, int b) const { return InMask(Row(a), b); }
  // The layers that layer a collides with.
  LayerMask Row(int a) const { return a >= 0 && a < kLayerCount ? rows_[static_cast<unsigned>(a)] : 0u; }

  bool operator==(const CollisionMatrix&) const = default;

 private:
  std::array<LayerMask, kLayerCount> rows_;
};

}  // namespace quarnel::physics
