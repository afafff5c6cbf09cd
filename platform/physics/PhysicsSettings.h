#pragma once

#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/physics/Layers.h"

namespace quarnel {
class Layers;
}

namespace quarnel::physics {

// One layer's row of the collision matrix: the layers it collides with, by name, and no others.
struct LayerCollisions {
  std::string layer;
  std::vector<std::string> collidesWith;
};

// Content "Settings/Physics": {"kind": "config", "type": "PhysicsSettings", "fields": {...}}. Every layer
// pair collides unless a row says otherwise; rows apply in order.
struct PhysicsSettings {
  Vector3 gravity{0, -9.81f, 0};
  std::vector<LayerCollisions> layers;

  // Unknown layer names are logged and skipped.
  CollisionMatrix BuildMatrix(const Layers& names) const;
};

}  // namespace quarnel::physics
