/*
 * Hands an object's navigation components to its entity, and places the agent at the object's
 * position on start.
 */
#include "ai/navigation/NavMeshComposers.h"

#include "data/ContextsRoot.h"
#include "data/generated/Game/Game.h"
#include "data/generated/components/GameSceneComponents.h"
#include "platform/engine/Transform.h"
#include "platform/navigation/NavMeshAgent.h"

void NavMeshAgentComposer::InitComposer(GameEntity* entity) {
  entity->ReplaceNavMeshAgent(navMesh, quarnel::Vector3::zero());
}

void NavMeshAgentComposer::Start() {
  // An unset agent is skipped here, but InitComposer still stores the null pointer in the
  // component.
  if (navMesh) navMesh->Warp(transform().position());
}

void NavMeshObsComposer::InitComposer(GameEntity* entity) {
  entity->ReplaceNavMeshObstacle(navObs);
}
