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

  // Replaces the room's mesh with a new bake. Throws Error without a NavMeshSurface on the object; a
  // failed bake is logged and leaves no mesh.
  void Bake();
  // Owned by the current navigation world; null before a bake, after a failed one and once removed.
  navigation::NavMesh* navMesh() const { return _mesh; }

 protected:
  void OnDisable() override;

 private:
  void Remove();
  navigation::NavMesh* _mesh = nullptr;
};

}  // namespace quarnel::levels
