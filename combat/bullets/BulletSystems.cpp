/*
 * Moves bullets, finds what they hit and settles the outcome. CheckCollisionSystem casts a sphere
 * for each collider and leaves the result on the entity as Collision and CollisionInfo, which its
 * Cleanup removes. BulletCollisionSystem reacts to the Collision flag and stops the bullet, lets
 * it fly on or reflects it, sending a damage request when it strikes a living target.
 * BulletHitGenerSystem then places a hit effect for stopped bullets, so both must run before that
 * Cleanup.
 */
#include "combat/bullets/BulletSystems.h"

#include <memory>
#include <span>

#include "combat/CastHits.h"
#include "combat/damage/DamageRequest.h"
#include "data/generated/Game/Game.h"
#include "data/generated/components/GameBoosterComponents.h"
#include "data/generated/components/GameCharacterComponents.h"
#include "data/generated/components/GameSceneComponents.h"
#include "data/generated/components/GameWeaponComponents.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Layers.h"
#include "runtime/core/IView.h"
#include "runtime/core/Services.h"
#include "runtime/shared/Helpers.h"

using quarnel::Vector3;
using quarnel::ecs::AllOf;

// Disabled and dying entities are left out, so a stopped bullet casts no more.
CheckCollisionSystem::CheckCollisionSystem(Contexts& contexts, Services& services)
    : _services(services),
      _casters(
          contexts.game->GetGroup(AllOf(GameMatcher::Collider(), GameMatcher::View(), GameMatcher::Position())
                                      .NoneOf(GameMatcher::Disable(), GameMatcher::DestroyEntity()))),
      _ids(contexts.game->GetGroup(GameMatcher::IdCollider())),
      _collisions(contexts.game->GetGroup(GameMatcher::Collision())),
      _infos(contexts.game->GetGroup(GameMatcher::CollisionInfo())) {}

void CheckCollisionSystem::Execute() {
  for (GameEntity* entity : _casters.GetEntities(_buffer)) {
    IView* view = entity->view()->view;
    const auto* collider = entity->collider();
    const int n = _services.physics->SphereCast(entity->position()->Value(), view->Forward(),
                                                collider->radius, _hits, collider->layerMask);
    // Without a hit the entity gets neither the flag nor the info, so the reactive systems below
    // are not triggered.
    if (n <= 0) continue;
    // Only the first n entries belong to this cast; the rest of the shared buffer may be left from
    // an earlier one.
    const std::span<const quarnel::physics::SphereCastHit> hits(_hits.data(), static_cast<std::size_t>(n));
    entity->isCollision(true);
    _services.physics->EmitCollision(*view, hits);
    auto info = _infoLists.Take(_hits.size());
    for (const auto& hit : hits) info->push_back({HitLayer(hit), hit.normal, hit.point});
    entity->AddCollisionInfo(info);
  }
}

// Ends the life of this pass's results. The flag must go so that the next hit adds it again and
// triggers BulletCollisionSystem, and the info must go because Execute adds it anew. Each loop
// walks a copy in _buffer, since removing a component changes the group.
void CheckCollisionSystem::Cleanup() {
  for (GameEntity* entity : _ids.GetEntities(_buffer)) entity->RemoveIdCollider();
  for (GameEntity* entity : _collisions.GetEntities(_buffer)) entity->isCollision(false);
  for (GameEntity* entity : _infos.GetEntities(_buffer)) entity->RemoveCollisionInfo();
}

StraightTransformSystem::StraightTransformSystem(Contexts& contexts)
    : _group(contexts.game->GetGroup(
          AllOf(GameMatcher::View(), GameMatcher::TransformStraight(), GameMatcher::Position())
              .NoneOf(GameMatcher::Disable(), GameMatcher::DestroyEntity()))) {}

void StraightTransformSystem::Execute() {
  const float step = quarnel::Time::fixedDeltaTime();
  for (GameEntity* entity : _group.GetEntities(_buffer)) {
    Vector3 v = entity->transformStraight()->speed;
    // A custom movement turns the base speed into this step's velocity, given the entity's time,
    // or 0 if it has none. The speed component itself stays unchanged, so the changes do not pile
    // up.
    if (entity->hasCustomMovement() && entity->customMovement()->movement)
      v = entity->customMovement()->movement(v, entity->hasTime() ? entity->time()->value : 0.0f);
    // Speed is per second: 10 with a step of 0.02 moves the bullet by 0.2.
    entity->ReplacePosition(entity->position()->Value() + v * step);
  }
}

BulletCollisionSystem::BulletCollisionSystem(Contexts& contexts, Services& services)
    : ReactiveSystem(*contexts.game, AllOf(GameMatcher::Bullet(), GameMatcher::Collision())
                                         .NoneOf(GameMatcher::DestroyEntity(), GameMatcher::Disable())
                                         .Added()),
      _contexts(contexts),
      _services(services) {}

// Checked again at execution, because a bullet collected earlier may have been disabled or marked
// for destruction since.
bool BulletCollisionSystem::Filter(GameEntity* entity) {
  return entity->isBullet() && entity->isCollision() && !entity->isDisable() && !entity->isDestroyEntity();
}

void BulletCollisionSystem::Execute(const std::vector<GameEntity*>& entities) {
  for (GameEntity* bullet : entities) Hit(bullet);
}

// Decides by the first collider id alone. Without an id, or with a target that has no health, the
// bullet just stops; a sleeping enemy or a successful reflection returns without stopping it.
void BulletCollisionSystem::Hit(GameEntity* bullet) {
  // Disable also completes the match that BulletHitGenerSystem waits for, so stopping a bullet is
  // what allows its hit effect.
  auto stop = [bullet] {
    bullet->isDisable(true);
    bullet->isDestroyEntity(true);
  };
  if (!bullet->hasIdCollider() || bullet->idCollider()->value->empty()) return stop();
  GameEntity* target =
      ContextsExtensions::GetEntityWithId(_contexts.game, bullet->idCollider()->value->front());
  if (!target || !target->hasHealth()) return stop();
  if (target->hasAI() && !target->isAIActivated()) return;  // a sleeping enemy: fly on through

  // A chance of 0.3 reflects when the random value is below 0.3.
  if (target->hasBoosterChanceReflect() &&
      target->boosterChanceReflect()->value > quarnel::Random::global().Value()) {
    GameEntity* weapon = bullet->hasWeaponOwner() ? ContextsExtensions::GetEntityWithId(
                                                        _contexts.game, bullet->weaponOwner()->idEntity)
                                                  : nullptr;
    // The mask is worked out again from the target, now in the shooter's place, together with the
    // bullet's weapon if that entity still exists.
    bullet->mutableCollider()->layerMask =
        weapon ? Helpers::GetWeaponLayerMask(_services.engine->layers(), target, weapon)
               : Helpers::GetWeaponLayerMask(_services.engine->layers(), target);
    IView* view = bullet->view()->view;
    // The view's direction and the speed must turn together: CheckCollisionSystem casts along
    // Forward, while StraightTransformSystem moves by speed.
    view->Forward(-view->Forward());
    if (bullet->hasTransformStraight())
      bullet->mutableTransformStraight()->speed = -bullet->transformStraight()->speed;
    // The factor scales the damage the bullet carries on: 20 with a factor of 0.5 leaves 10.
    if (bullet->hasDamageDeal())
      bullet->mutableDamageDeal()->damage *= target->boosterChanceReflect()->damageCoof;
    return;
  }

  DamageRequest request;
  request.target = target;
  request.amount = bullet->hasDamageDeal() ? bullet->damageDeal()->damage : 0.0f;
  request.withId = true;
  request.weaponOwner = bullet->hasWeaponOwner() ? bullet->weaponOwner()->idEntity : -1;
  request.crit = bullet->isCritDamage();
  request.hasDamageTo = true;
  request.pos = bullet->position()->Value();
  request.dir = bullet->view()->view->Forward();
  MakeDamageRequest(*_contexts.game, *_services.id, request);
  // Comes after the request, which is filled from the bullet's own components and view.
  stop();
}

// Waiting for Disable keeps the effect away from bullets that fly on or are reflected, since those
// have collision info but were not stopped.
BulletHitGenerSystem::BulletHitGenerSystem(Contexts& contexts, Services& services)
    : ReactiveSystem(
          *contexts.game,
          AllOf(GameMatcher::BulletGener(), GameMatcher::CollisionInfo(), GameMatcher::Disable()).Added()),
      _contexts(contexts),
      _playerLayer(services.engine->layers().NameToLayer("Player")),
      _enemyLayer(services.engine->layers().NameToLayer("Enemy")) {}

// The list must not be empty, because Execute reads its first entry.
bool BulletHitGenerSystem::Filter(GameEntity* entity) {
  return entity->hasBulletGener() && entity->hasCollisionInfo() && entity->isDisable() &&
         !entity->collisionInfo()->info->empty();
}

void BulletHitGenerSystem::Execute(const std::vector<GameEntity*>& entities) {
  for (GameEntity* bullet : entities) {
    const auto& first = bullet->collisionInfo()->info->front();
    // Hits on the two character layers get no effect here; other surfaces get one at the hit
    // point, turned along the surface normal.
    if (first.layer == _playerLayer || first.layer == _enemyLayer) continue;
    _contexts.game->CreateEntity()->AddLoadAsset(bullet->bulletGener()->hit, first.point,
                                                 quarnel::Quaternion::LookRotation(first.normal), nullptr);
  }
}
