/*
 * Gathers the thin box colliders below the object as floor tops and has the navigation world bake
 * them into one mesh. The world owns that mesh and this component only points to it, so RemoveData
 * both takes it out and clears the pointer.
 */
#include "platform/navigation/NavMeshSurface.h"

#include <cmath>
#include <vector>

#include "platform/core/Error.h"
#include "platform/core/Log.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/navigation/Navigation.h"
#include "platform/physics/Collider.h"

namespace quarnel::navigation {

NavMeshSurface::~NavMeshSurface() = default;

BakeSource NavMeshSurface::CollectSources() const {
  BakeSource source;
  std::vector<physics::BoxCollider*> boxes;
  object().GetComponentsInChildren(boxes);
  for (const physics::BoxCollider* box : boxes) {
    if (box->isTrigger || !box->enabled()) continue;
    const Transform& t = box->transform();
    // With the default climb of 0.4, a box 0.5 high at scale 0.5 is 0.25 thick and counts as
    // floor; at scale 1 it is skipped.
    if (std::fabs(box->size.y * t.lossyScale().y) > agentClimb) continue;
    source.AddBoxTop(t, box->center, box->size);
  }
  return source;
}

void NavMeshSurface::BuildNavMesh() {
  // Removing first means a failed bake leaves a null pointer, not the old mesh.
  RemoveData();
  BakeSettings settings;
  settings.agentRadius = agentRadius;
  settings.agentHeight = agentHeight;
  settings.agentClimb = agentClimb;
  settings.agentSlope = agentSlope;
  try {
    mesh_ = &Navigation::current().world().Bake(CollectSources(), settings);
  } catch (const Error& e) {
    Log::Error(object().name() + ": " + e.message());
  }
}

void NavMeshSurface::RemoveData() {
  if (!mesh_) return;
  Navigation::current().world().Remove(*mesh_);
  mesh_ = nullptr;
}

void NavMeshSurface::OnDisable() {
  RemoveData();
}

}  // namespace quarnel::navigation
