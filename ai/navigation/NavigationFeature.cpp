/*
 * Connects walking orders, held as AIInspect, with navigation agents and character bodies. A new
 * order becomes the agent's destination, and the destination is then copied back into the order,
 * so both name the same point. Automatic movement is switched off on the agent, which leaves the
 * body to the character controller; a separate system feeds the controller's velocity and position
 * back to the agent.
 */
#include "ai/navigation/NavigationFeature.h"

#include "data/generated/Game/Game.h"
#include "data/generated/components/GameAiComponents.h"
#include "data/generated/components/GameCharacterComponents.h"
#include "data/generated/components/GameSceneComponents.h"
#include "platform/engine/Transform.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/physics/CharacterController.h"

using quarnel::Vector3;
using quarnel::ecs::AllOf;

namespace {
// Squared distance, about 0.32 units: an order 0.3 away gives 0.09 and is ignored, one 0.4 away
// gives 0.16 and re-targets.
constexpr float kRetargetSqr = 0.1f;
}

NavigationFeature::NavigationFeature(Contexts& contexts) : SystemTree("Navigation") {
  Add(std::make_shared<NavMeshAgentSystem>(contexts));
  // Must stay ahead of NavMeshAiInspToDest: if the copy back came first, a new order would be
  // overwritten with the old destination before the agent had received it.
  Add(std::make_shared<NavMeshDestination>(contexts));
  Add(std::make_shared<NavMeshAiInspToDest>(contexts));
}

NavMeshAgentSystem::NavMeshAgentSystem(Contexts& contexts)
    : ReactiveSystem(*contexts.game, AllOf(GameMatcher::NavMeshAgent(), GameMatcher::View()).Added()) {}

bool NavMeshAgentSystem::Filter(GameEntity* entity) {
  return entity->hasNavMeshAgent() && entity->navMeshAgent()->agent;
}

void NavMeshAgentSystem::Execute(const std::vector<GameEntity*>& entities) {
  for (GameEntity* entity : entities) {
    // With both updates off the agent still plans and simulates, but leaves the object's transform
    // alone, so it does not compete with the character controller.
    entity->navMeshAgent()->agent->SetUpdatePosition(false);
    entity->navMeshAgent()->agent->SetUpdateRotation(false);
  }
}

NavMeshDestination::NavMeshDestination(Contexts& contexts)
    : ReactiveSystem(*contexts.game, AllOf(GameMatcher::AIInspect(), GameMatcher::NavMeshAgent())
                                         .NoneOf(GameMatcher::Dead(), GameMatcher::Disable())
                                         .Added()) {}

// The order may have been removed since the entity was collected, so it is checked again before
// Execute reads it.
bool NavMeshDestination::Filter(GameEntity* entity) {
  return entity->hasAIInspect() && entity->navMeshAgent()->agent;
}

void NavMeshDestination::Execute(const std::vector<GameEntity*>& entities) {
  for (GameEntity* entity : entities) {
    quarnel::navigation::NavMeshAgent* agent = entity->navMeshAgent()->agent;
    const Vector3 target = entity->aIInspect()->position;
    // A skipped order does not keep its own point: while the agent is on the mesh,
    // NavMeshAiInspToDest sets it back to the current destination.
    if ((agent->destination() - target).sqrMagnitude() > kRetargetSqr) agent->SetDestination(target);
  }
}

NavMeshAiInspToDest::NavMeshAiInspToDest(Contexts& contexts)
    : _group(contexts.game->GetGroup(AllOf(GameMatcher::NavMeshAgent(), GameMatcher::AIInspect()))) {}

void NavMeshAiInspToDest::Execute() {
  for (GameEntity* entity : _group.GetEntities()) {
    quarnel::navigation::NavMeshAgent* agent = entity->navMeshAgent()->agent;
    // An agent off the mesh (disabled, or not yet placed) has no destination to report.
    if (agent && agent->isOnNavMesh()) entity->mutableAIInspect()->position = agent->destination();
  }
}

SyncAgentCharSystem::SyncAgentCharSystem(Contexts& contexts)
    : _group(contexts.game->GetGroup(AllOf(GameMatcher::NavMeshAgent(), GameMatcher::Character()))) {}

void SyncAgentCharSystem::Execute() {
  for (GameEntity* entity : _group.GetEntities()) {
    quarnel::navigation::NavMeshAgent* agent = entity->navMeshAgent()->agent;
    quarnel::physics::CharacterController* controller = entity->character()->controller;
    if (!agent || !controller) continue;
    // Since the agent does not move the object, its simulated position would drift away from the
    // body without this velocity and position.
    agent->SetVelocity(controller->velocity());
    agent->SetNextPosition(controller->transform().position());
  }
}
