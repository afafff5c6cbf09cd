#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/navigation/BakeSettings.h"

namespace quarnel::navigation {

class NavMesh;

// Bakes a surface from the flat floors under its object: the top of every non-trigger box collider in the
// subtree no thicker than the agent can climb. Walls and obstacles are left to carving obstacles. Disabling
// the surface takes its mesh out; build it again once enabled.
class NavMeshSurface : public Behaviour {
 public:
  // As BakeSettings: world units, slope in degrees.
  float agentRadius = 0.5f;
  float agentHeight = 2.0f;
  float agentClimb = 0.4f;
  float agentSlope = 45.0f;

  ~NavMeshSurface() override;

  // Bakes at once, replacing what this surface baked before; logs and keeps nothing when there is no floor.
  void BuildNavMesh();
  // The baked surface, owned by the current engine's navigation world; null before a bake, after a bake that
  // found no floor and once the surface is disabled or destroyed.
  NavMesh* navMesh() const { return mesh_; }
  // The floors BuildNavMesh would bake.
  BakeSource CollectSources() const;

 protected:
  void OnDisable() override;

 private:
  void RemoveData();
  NavMesh* mesh_ = nullptr;
};

}  // namespace quarnel::navigation
