/*
 * Runs the close-combat enemy's cycle of scouting, closing in and swinging, with the AIAttack flag
 * as the hinge. AIMeleeSystem sets the flag when a swing may start; that takes the enemy out of
 * its own group, puts it in the one that AiMeleeWatchAttackSystem keeps turned to the player, and
 * triggers AiMeleeCheckSystem. When MeleeAnimAttack is removed, AiMeleeEnded clears the flag and
 * starts a scout, so that the enemy can decide again once aggressive. Teleporting runs beside this
 * on a timer of its own.
 */
#include "ai/types/MeleeSystems.h"

#include "ai/core/AiQueries.h"
#include "ai/core/AiStates.h"
#include "data/generated/Game/Game.h"
#include "data/generated/components/GameAiComponents.h"
#include "data/generated/components/GameSceneComponents.h"
#include "data/generated/components/GameWeaponComponents.h"
#include "platform/core/Time.h"
#include "platform/engine/Engine.h"
#include "platform/physics/Physics.h"
#include "runtime/core/IView.h"
#include "runtime/core/Services.h"
#include "runtime/shared/Helpers.h"

using quarnel::Vector3;
using quarnel::ecs::AllOf;

namespace {
constexpr float kFirstScout = 0.5f;
constexpr float kNotReadyScout = 0.5f;
// The cosine of about 37 degrees: how close two directions must be to count as the same side.
constexpr float kNeighbourDot = 0.8f;
constexpr float kApproach = 0.9f;
constexpr float kOrderTime = 200;
constexpr float kTeleportMin = 2, kTeleportMax = 3;
constexpr const char* kSmoke = "Test/Smokok";

quarnel::ecs::Group<GameEntity>& PlayerGroup(Contexts& contexts) {
  return contexts.game->GetGroup(AllOf(GameMatcher::Player(), GameMatcher::View()));
}
}  // namespace

AIMeleeSystem::AIMeleeSystem(Contexts& contexts, Services& services)
    : _contexts(contexts),
      _sightMask(ai::SightMask(services.engine->layers())),
      _physics(quarnel::physics::Physics::Of(*services.engine)),
      _group(contexts.game->GetGroup(
          AllOf(GameMatcher::AiMelee(), GameMatcher::AiAggresiveState())
              .NoneOf(GameMatcher::AIAttack(), GameMatcher::Dead(), GameMatcher::Disable()))),
      _player(PlayerGroup(contexts)) {}

// Both entities must have a position; the caller checks this. With the player at the origin, this
// enemy at z 10 and a fellow at z 5, the bearing (0, 0, 1) gains the sideways (1, 0, 0), and the
// average is (0.5, 0, 0.5). Averaging vectors no longer than 1 keeps the result at 1 or less, so
// the spot built from it never lies beyond 90% of the reach.
Vector3 AIMeleeSystem::AddMoveDirection(GameEntity* entity, GameEntity* player,
                                        std::span<GameEntity* const> enemies) {
  const Vector3 p = player->position()->Value();
  const Vector3 own = entity->position()->Value();
  const Vector3 d = p - own;
  const float dist = d.magnitude();
  const Vector3 e = d.normalized();
  Vector3 v = -e;
  int count = 1;
  for (GameEntity* n : enemies) {
    if (!n->hasPosition()) continue;
    const Vector3 toPlayer = p - n->position()->Value();
    // The enemy itself is in the list too, but it is not nearer than itself, so the strict
    // comparison drops it.
    if (Vector3::Dot(e, toPlayer.normalized()) > kNeighbourDot && dist > toPlayer.magnitude()) {
      const Vector3 a = (n->position()->Value() - own).normalized();
      v = v + Vector3{-a.z, 0, a.x};
      ++count;
    }
  }
  return v / static_cast<float>(count);
}

void AIMeleeSystem::Execute() {
  GameEntity* player = _player.GetSingleEntity();
  if (!player || !player->hasPosition()) return;
  const Vector3 p = player->position()->Value();
  // The loop runs over a buffer because setting AIAttack below takes the enemy out of this group.
  for (GameEntity* entity : _group.GetEntities(_buffer)) {
    if (!entity->hasPosition()) continue;
    const Vector3 d = p - entity->position()->Value();
    const Vector3 n = d.normalized();
    const float length = d.magnitude();
    const float reach = entity->aI()->currentNeedDistance;
    const bool blocked = ai::SightBlocked(_physics, entity, p, _sightMask);
    GameEntity* weapon = Helpers::GetChoosenWeapon(entity, _contexts);
    // No weapon means not ready; a weapon without a cooldown component is ready at once.
    const bool ready =
        weapon && (!weapon->hasWeaponCooldown() || weapon->weaponCooldown()->currentCooldown <= 0);
    if (length < reach && !blocked && ready) {
      if (entity->hasAIInspect()) entity->RemoveAIInspect();
      entity->isAIAttack(true);
      entity->ReplaceWatchDirection({n.x, n.z});
      entity->ReplaceMovementCharacter({0, 0});
      continue;
    }
    // The buffer holds this frame's deciding enemies, including those that began a swing earlier
    // in this loop; enemies already swinging before are not in it and push nobody aside.
    const Vector3 f = AddMoveDirection(entity, player, _buffer);
    // The attack test has failed, so a ready enemy that sees the player is here only because it is
    // out of reach.
    if (ready && !blocked) {
      const Vector3 target = p + f * (reach * kApproach);
      if (entity->hasAIInspect())
        entity->mutableAIInspect()->position = target;
      else
        entity->ReplaceAIInspect(target, kOrderTime, 0, Vector3::zero());
    } else {
      AiStates::ReplaceState(entity, EnemyState::Scout, kNotReadyScout);
    }
  }
}

AiMeleeWatchAttackSystem::AiMeleeWatchAttackSystem(Contexts& contexts)
    : _group(contexts.game->GetGroup(AllOf(GameMatcher::AiMelee(), GameMatcher::AIAttack())
                                         .NoneOf(GameMatcher::Dead(), GameMatcher::Disable()))),
      _player(contexts.game->GetGroup(AllOf(GameMatcher::Player()))) {}

void AiMeleeWatchAttackSystem::Execute() {
  GameEntity* player = _player.GetSingleEntity();
  if (!player || !player->hasPosition()) return;
  for (GameEntity* entity : _group.GetEntities()) {
    if (!entity->hasPosition()) continue;
    const Vector3 d = player->position()->Value() - entity->position()->Value();
    // Height is dropped before normalizing, so a player above or below still gives a ground
    // direction of full length.
    const quarnel::Vector2 ground = quarnel::Vector2{d.x, d.z}.normalized();
    entity->ReplaceWatchDirection(ground);
  }
}

AiMeleeCheckSystem::AiMeleeCheckSystem(Contexts& contexts)
    : ReactiveSystem(*contexts.game, AllOf(GameMatcher::AIAttack(), GameMatcher::AiMelee())
                                         .NoneOf(GameMatcher::Dead(), GameMatcher::Disable())
                                         .Added()) {}

bool AiMeleeCheckSystem::Filter(GameEntity* entity) {
  return entity->isAIAttack();
}

void AiMeleeCheckSystem::Execute(const std::vector<GameEntity*>& entities) {
  for (GameEntity* entity : entities) entity->isMeleeCheck(true);
}

AiMeleeActivatedSystem::AiMeleeActivatedSystem(Contexts& contexts)
    : ReactiveSystem(*contexts.game, AllOf(GameMatcher::AIActivated(), GameMatcher::AiMelee()).Added()) {}

bool AiMeleeActivatedSystem::Filter(GameEntity* entity) {
  return entity->isAIActivated();
}

void AiMeleeActivatedSystem::Execute(const std::vector<GameEntity*>& entities) {
  for (GameEntity* entity : entities) AiStates::ReplaceState(entity, EnemyState::Scout, kFirstScout);
}

AiMeleeEnded::AiMeleeEnded(Contexts& contexts)
    : ReactiveSystem(*contexts.game, GameMatcher::MeleeAnimAttack().Removed()), _contexts(contexts) {}

bool AiMeleeEnded::Filter(GameEntity* entity) {
  return entity->isAiMelee();
}

void AiMeleeEnded::Execute(const std::vector<GameEntity*>& entities) {
  for (GameEntity* entity : entities) {
    // While this flag stands, AIMeleeSystem's group leaves the enemy out, so it could not decide
    // on another swing.
    entity->isAIAttack(false);
    GameEntity* weapon = Helpers::GetChoosenWeapon(entity, _contexts);
    // An attack speed of 4 gives a scout of 0.25 s; a speed of 0 takes the 0.5 s fallback, which
    // also avoids dividing by zero.
    const float speed = weapon && weapon->hasMeleeWeapon() ? weapon->meleeWeapon()->SpeedAttack() : 0;
    AiStates::ReplaceState(entity, EnemyState::Scout, speed > 0 ? 1 / speed : kNotReadyScout);
  }
}

AiMeleeTeleportSystem::AiMeleeTeleportSystem(Contexts& contexts, Services& services)
    : _contexts(contexts),
      _services(services),
      _group(contexts.game->GetGroup(
          AllOf(GameMatcher::AiMelee(), GameMatcher::AIActivated(), GameMatcher::AITeleport())
              .NoneOf(GameMatcher::Disable(), GameMatcher::Dead()))),
      _player(contexts.game->GetGroup(AllOf(GameMatcher::Player()))) {}

void AiMeleeTeleportSystem::Execute() {
  GameEntity* player = _player.GetSingleEntity();
  if (!player || !player->hasPosition()) return;
  const float dt = quarnel::Time::deltaTime();
  const Vector3 p = player->position()->Value();
  for (GameEntity* entity : _group.GetEntities(_buffer)) {
    AITeleportComponent* teleport = entity->mutableAITeleport();
    // The timer also runs while the enemy is not aggressive, so one that has waited long enough
    // tries to jump on its first aggressive frame.
    teleport->currentTime -= dt;
    if (!entity->isAiAggresiveState() || teleport->currentTime > 0) continue;
    // Restarted before the search, so a search that finds no point costs a whole interval instead
    // of being retried next frame.
    teleport->currentTime = teleport->time;
    Vector3 point;
    if (!_services.navigation->SetRandomPosition(p, kTeleportMin, kTeleportMax, point)) continue;
    const quarnel::Quaternion identity = quarnel::Quaternion::identity();
    _services.view->AddLoadView(_contexts.game->CreateEntity(), kSmoke, p, identity, nullptr);
    _services.view->AddLoadView(_contexts.game->CreateEntity(), kSmoke, point, identity, nullptr);
    if (entity->hasView() && entity->view()->view) entity->view()->view->Position(point);
  }
}
