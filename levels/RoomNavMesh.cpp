/*
 * Bakes a navigation mesh for one room from its surface's sources plus the obstacle boxes, and
 * keeps a pointer to it so that it can be removed on a new bake or when the component is disabled.
 */
#include "levels/RoomNavMesh.h"

#include "platform/core/Error.h"
#include "platform/core/Log.h"
#include "platform/engine/SceneObject.h"
#include "platform/navigation/BakeSettings.h"
#include "platform/navigation/NavMeshSurface.h"
#include "platform/navigation/Navigation.h"

namespace quarnel::levels {

void RoomNavMesh::Bake() {
  // Removing the old mesh first keeps the room from having two at once.
  Remove();
  auto* surface = object().GetComponent<navigation::NavMeshSurface>();
  if (!surface) throw Error(object().name() + ": a room navigation mesh needs a NavMeshSurface");
  navigation::BakeSource source = surface->CollectSources();
  for (const render::Bounds& box : obstacles) source.AddBox(box.center, box.size());
  navigation::BakeSettings settings;
  settings.agentRadius = surface->agentRadius;
  settings.agentHeight = surface->agentHeight;
  settings.agentClimb = surface->agentClimb;
  settings.agentSlope = surface->agentSlope;
  try {
    _mesh = &navigation::Navigation::Of(object().engine()).world().Bake(source, settings);
  } catch (const Error& e) {
    // A failed bake is only logged: _mesh stays null, and a later Remove does nothing.
    Log::Error(object().name() + ": " + e.message());
  }
}

void RoomNavMesh::Remove() {
  if (!_mesh) return;
  navigation::Navigation::Of(object().engine()).world().Remove(*_mesh);
  _mesh = nullptr;
}

void RoomNavMesh::OnDisable() {
  Remove();
}

}  // namespace quarnel::levels
