#pragma once

#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/render/Bounds.h"

namespace quarnel::navigation {
class NavMesh;
}

namespace quarnel::levels {

// A room's navigation mesh: the floors its NavMeshSurface collects, baked with the room's obstacle tiles
// standing on them, so static tiles block paths exactly. Removed when its object is switched off or
// destroyed.
class RoomNavMesh final : public Behaviour {
 public:
  std::vector<render::Bounds> obstacles;  // footprints raised to a solid block

  void Bake();
  navigation::NavMesh* navMesh() const { return mesh_; }

 protected:
  void OnDisable() override;

 private:
  void Remove();
  navigation::NavMesh* mesh_ = nullptr;
};

}  // namespace quarnel::levels
