#pragma once

#include <memory>
#include <vector>

#include "platform/core/Math.h"

namespace quarnel::navigation {
class NavigationWorld;
}

namespace quarnel::e2e {

// The scripted player's own navigation mesh of a whole stood stage: the game bakes one mesh per room for its
// enemies, so the player bakes rooms and corridors together, from the same colliders (thin boxes are floor,
// thick ones block), in a navigation world of its own that the enemies never see.
class LevelMap {
 public:
  LevelMap();
  ~LevelMap();

  // Bakes the stage standing now for a walker on layer `walkerLayer`; false when there is no floor.
  bool Bake(int walkerLayer);
  void Clear();
  bool baked() const { return baked_; }
  // The corners from `from` to `to` (the first one past the start); empty when there is no way. `complete`
  // tells whether they reach `to` rather than the nearest point the walker can get to.
  std::vector<Vector3> Path(Vector3 from, Vector3 to, bool* complete = nullptr) const;

 private:
  std::unique_ptr<navigation::NavigationWorld> world_;
  bool baked_ = false;
};

}  // namespace quarnel::e2e
