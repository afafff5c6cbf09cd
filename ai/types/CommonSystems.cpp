/*
 * Decides, frame by frame, what each aggressive common enemy does: stand and attack, go back to
 * scouting, or walk to a spot near the player. AddMoveDirection spreads the enemies over different
 * bearings, and the spot it leads to is handed on as the position of the AIInspect component, so
 * an attacking enemy has to lose that component. A separate reaction puts newly activated enemies
 * into their first scout.
 */
#include "ai/types/CommonSystems.h"

#include <algorithm>
#include <cmath>

#include "ai/core/AiQueries.h"
#include "ai/core/AiStates.h"
#include "data/generated/Game/Game.h"
#include "data/generated/components/GameAiComponents.h"
#include "data/generated/components/GameSceneComponents.h"
#include "platform/engine/Engine.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/physics/Physics.h"
#include "runtime/core/Services.h"

using quarnel::Vector3;
using quarnel::ecs::AllOf;

namespace {
constexpr float kFirstScout = 0.3f;
constexpr float kNeighbourDot = 0.8f;
constexpr float kAttackDot = -0.9f;
constexpr float kSpreadDegrees = 30;
constexpr float kApproach = 0.9f;
constexpr float kOrderTime = 200;
}  // namespace

AICommonAggroSystem::AICommonAggroSystem(Contexts& contexts, Services& services)
    : _sightMask(ai::SightMask(services.engine->layers())),
      _physics(quarnel::physics::Physics::Of(*services.engine)),
      _group(contexts.game->GetGroup(
          AllOf(GameMatcher::AiAggresiveState(), GameMatcher::AI(), GameMatcher::AICommon())
              .NoneOf(GameMatcher::Dead(), GameMatcher::Disable()))),
      _neighbours(contexts.game->GetGroup(AllOf(GameMatcher::AI(), GameMatcher::AICommon(),
                                                GameMatcher::AiAggresiveState(), GameMatcher::AIActivated())
                                              .NoneOf(GameMatcher::Dead(), GameMatcher::Disable()))),
      _player(contexts.game->GetGroup(AllOf(GameMatcher::Player(), GameMatcher::View()))) {}

// The bearing is tested again after each turn, so the result depends on the neighbours met so far.
// With two nearer neighbours on the enemy's own bearing, the first turns it by 30 degrees and the
// second, still at a dot of 0.87, to 60; a third there gives 0.5, below the 0.8 limit, and turns
// nothing.
Vector3 AICommonAggroSystem::AddMoveDirection(GameEntity* entity, Vector3 playerPos,
                                              std::span<GameEntity* const> neighbours, float& distPlayer) {
  const Vector3 d = playerPos - entity->position()->Value();
  distPlayer = d.magnitude();
  Vector3 v = -d.normalized();
  const quarnel::Quaternion turn = quarnel::Quaternion::Euler(0, kSpreadDegrees, 0);
  for (GameEntity* n : neighbours) {
    if (n == entity || !n->hasPosition()) continue;
    const Vector3 toN = n->position()->Value() - playerPos;
    if (Vector3::Dot(toN.normalized(), v) > kNeighbourDot && distPlayer > toN.magnitude()) v = turn * v;
  }
  return v.normalized();
}

// At 3.5 units this gives 100 - 17 = 83; below 0.2 units the clamp brings 100 down to 99, and from
// 20 units on it is 0.
int AICommonAggroSystem::AvoidancePriority(float distance) {
  return std::clamp(100 - static_cast<int>(std::trunc(distance * 5)), 0, 99);
}

void AICommonAggroSystem::Execute() {
  GameEntity* player = _player.GetSingleEntity();
  if (!player || !player->hasPosition()) return;
  const Vector3 p = player->position()->Value();
  _neighbours.GetEntities(_neighbourBuffer);
  for (GameEntity* entity : _group.GetEntities(_buffer)) {
    if (!entity->hasPosition()) continue;
    const Vector3 d = p - entity->position()->Value();
    const float length = d.magnitude();
    const bool blocked = ai::SightBlocked(_physics, entity, p, _sightMask);
    const float need = entity->aI()->currentNeedDistance;
    float dist = 0;
    const Vector3 w = AddMoveDirection(entity, p, _neighbourBuffer, dist);
    if (entity->hasNavMeshAgent() && entity->navMeshAgent()->agent) {
      entity->navMeshAgent()->agent->SetAvoidancePriority(AvoidancePriority(dist));
    }
    const Vector3 n = d.normalized();
    // The dot is -1 when the enemy stands exactly on its bearing, and the limit allows about 26
    // degrees to either side. One turn of 30 degrees gives -0.87, so an enemy just turned aside
    // must first walk towards its new spot.
    if (length < need && !blocked && Vector3::Dot(n, w) < kAttackDot) {
      if (entity->hasAIInspect()) entity->RemoveAIInspect();
      entity->isAIAttack(true);
      entity->ReplaceMovementCharacter({0, 0});
    } else if (blocked) {
      AiStates::ReplaceState(entity, EnemyState::Scout, 0);
    } else {
      // With a fight distance of 10 the spot lies 9 units from the player, so on arrival the
      // length test above can pass.
      const Vector3 target = p + w * (need * kApproach);
      // A running order only gets its new position and keeps its other values.
      if (entity->hasAIInspect())
        entity->mutableAIInspect()->position = target;
      else
        entity->ReplaceAIInspect(target, kOrderTime, 0, Vector3::zero());
    }
  }
}

AiCommonActivated::AiCommonActivated(Contexts& contexts)
    : ReactiveSystem(*contexts.game, AllOf(GameMatcher::AIActivated(), GameMatcher::AICommon()).Added()) {}

bool AiCommonActivated::Filter(GameEntity* entity) {
  return entity->isAIActivated();
}

void AiCommonActivated::Execute(const std::vector<GameEntity*>& entities) {
  for (GameEntity* entity : entities) AiStates::ReplaceState(entity, EnemyState::Scout, kFirstScout);
}
