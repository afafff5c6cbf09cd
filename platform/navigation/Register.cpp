/*
 * Binds the three navigation components and their tunable fields to names in the global type
 * registry. Navigation's constructor calls this before it hooks into the frame, so the names are
 * there once an engine has its navigation.
 */
#include "platform/engine/TypeRegistry.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavMeshObstacle.h"
#include "platform/navigation/NavMeshSurface.h"
#include "platform/navigation/Navigation.h"

namespace quarnel::navigation {

void RegisterNavigationTypes() {
  auto& types = TypeRegistry::global();
  // These values are read while baking, so a change shows only after the next BuildNavMesh.
  types.Register<NavMeshSurface>("NavMeshSurface")
      .Field("agentRadius", &NavMeshSurface::agentRadius)
      .Field("agentHeight", &NavMeshSurface::agentHeight)
      .Field("agentClimb", &NavMeshSurface::agentClimb)
      .Field("agentSlope", &NavMeshSurface::agentSlope);
  types.Register<NavMeshAgent>("NavMeshAgent")
      .Field("radius", &NavMeshAgent::radius)
      .Field("height", &NavMeshAgent::height)
      .Field("speed", &NavMeshAgent::speed)
      .Field("acceleration", &NavMeshAgent::acceleration)
      .Field("obstacleAvoidanceType", &NavMeshAgent::obstacleAvoidanceType)
      .Field("avoidancePriority", &NavMeshAgent::avoidancePriority);
  // Plain members suffice here: the obstacle's Sync reads them again each frame while it is
  // enabled.
  types.Register<NavMeshObstacle>("NavMeshObstacle")
      .Field("shape", &NavMeshObstacle::shape)
      .Field("center", &NavMeshObstacle::center)
      .Field("size", &NavMeshObstacle::size)
      .Field("radius", &NavMeshObstacle::radius)
      .Field("height", &NavMeshObstacle::height);
}

}  // namespace quarnel::navigation
