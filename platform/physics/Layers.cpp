/*
 * Switches a layer pair on or off in both rows, keeping the matrix symmetric; an out-of-range
 * layer changes nothing.
 */
#include "platform/physics/Layers.h"

namespace quarnel::physics {

void CollisionMatrix::SetCollides(int a, int b, bool collides) {
  if (LayerBit(a) == 0 || LayerBit(b) == 0) return;
  auto set = [&](int row, int column) {
    LayerMask& r = rows_[static_cast<unsigned>(row)];
    r = collides ? (r | LayerBit(column)) : (r & ~LayerBit(column));
  };
  set(a, b);
  set(b, a);
}

}  // namespace quarnel::physics
