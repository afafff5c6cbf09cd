/*
 * Turns rows of layer names into a collision matrix, starting from one where every pair collides.
 */
#include "platform/physics/PhysicsSettings.h"

#include "platform/core/Log.h"
#include "platform/engine/Layers.h"

namespace quarnel::physics {
namespace {

int LayerNamed(const Layers& names, const std::string& name) {
  const int layer = names.NameToLayer(name);
  if (layer < 0) Log::Error("Settings/Physics: unknown layer \"" + name + "\"");
  return layer;
}

}  // namespace

CollisionMatrix PhysicsSettings::BuildMatrix(const Layers& names) const {
  CollisionMatrix matrix;
  for (const LayerCollisions& row : layers) {
    const int a = LayerNamed(names, row.layer);
    if (a < 0) continue;
    // Clearing also reaches the other layers' rows, so later rows win: A with [B], followed by B
    // with [], leaves A and B apart.
    for (int b = 0; b < kLayerCount; ++b) matrix.SetCollides(a, b, false);
    for (const std::string& other : row.collidesWith) {
      const int b = LayerNamed(names, other);
      if (b >= 0) matrix.SetCollides(a, b, true);
    }
  }
  return matrix;
}

}  // namespace quarnel::physics
