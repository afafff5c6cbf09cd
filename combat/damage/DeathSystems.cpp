/*
 * Handles what follows when health runs out, and the area damage that can lead to it.
 * CheckHealthSystem turns health at or below 0 into Dead, and that component sets off DeadSystem
 * and DeadGeneratorSystem. DamageAreaSystem and RadiusDamageSystem work at the other end: they
 * cast a sphere and make damage requests for what it hits, leaving health itself to
 * DamageDealSystem. Both reuse a fixed array of hits from one cast to the next.
 */
#include "combat/damage/DeathSystems.h"

#include <span>

#include "combat/CastHits.h"
#include "combat/damage/DamageRequest.h"
#include "data/generated/Game/Game.h"
#include "data/generated/components/GameCharacterComponents.h"
#include "data/generated/components/GameSceneComponents.h"
#include "data/generated/components/GameWeaponComponents.h"
#include "platform/anim/Animator.h"
#include "platform/core/Time.h"
#include "platform/engine/SceneObject.h"
#include "platform/physics/CharacterController.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/TweenLink.h"
#include "runtime/blueprints/EntitySaveLoader.h"
#include "runtime/core/IView.h"
#include "runtime/core/Services.h"
#include "runtime/shared/Helpers.h"

using quarnel::ecs::AllOf;
using quarnel::ecs::EntityHandle;

CheckHealthSystem::CheckHealthSystem(Contexts& contexts)
    : ReactiveSystem(*contexts.game, GameMatcher::Health().Added()) {}

// Entities already dead are skipped, so further health changes do not start the death again.
bool CheckHealthSystem::Filter(GameEntity* entity) {
  return entity->hasHealth() && !entity->hasDead();
}

void CheckHealthSystem::Execute(const std::vector<GameEntity*>& entities) {
  // DeadSystem accepts only type 0, so a suicide enemy gets neither its death clip nor the
  // sinking. DeadGeneratorSystem acts on both types.
  for (GameEntity* entity : entities)
    if (entity->health()->value <= 0) entity->ReplaceDead(entity->isAISuicide() ? 1 : 0);
}

DeadSystem::DeadSystem(Contexts& contexts)
    : ReactiveSystem(*contexts.game, AllOf(GameMatcher::Dead(), GameMatcher::Animation()).Added()),
      _game(*contexts.game) {}

bool DeadSystem::Filter(GameEntity* entity) {
  return entity->hasDead() && entity->hasAnimation() && entity->dead()->typeDeath == 0;
}

void DeadSystem::Execute(const std::vector<GameEntity*>& entities) {
  for (GameEntity* entity : entities) {
    if (quarnel::Animator* animator = entity->animation()->animator) animator->SetTrigger("Death");
    // The player gets the clip alone: its controller stays enabled, and its body is neither sunk
    // nor disabled here.
    if (entity->isPlayer()) continue;
    if (entity->hasCharacter() && entity->character()->controller)
      entity->character()->controller->SetEnabled(false);
    if (!entity->hasView() || !entity->view()->view->Go()) continue;
    quarnel::SceneObject& object = *entity->view()->view->Go();
    quarnel::Transform& body = object.transform();
    auto sequence = Helpers::GetSequence(_game);
    // The target height is fixed at the moment of death: a body at y 1 sinks to y -1. With the 3 s
    // wait before it and 2 s of movement, the sequence completes after 5 s.
    auto sink = quarnel::tweens::MoveY(body, body.position().y - 2, 2);
    sequence->AppendInterval(3).Append(sink);
    // The body is held by handle: it may be gone before the sequence ends.
    sequence->OnComplete([handle = EntityHandle<GameEntity>(entity)] {
      if (GameEntity* dead = handle.get()) dead->isDisable(true);
    });
    // The sink moves this object's transform, so the sequence is linked to the object.
    quarnel::LinkTo(*sequence, object);
  }
}

DeadGeneratorSystem::DeadGeneratorSystem(Contexts& contexts, Services& services)
    : ReactiveSystem(*contexts.game, AllOf(GameMatcher::Dead(), GameMatcher::DeadGenerator()).Added()),
      _contexts(contexts),
      _services(services) {}

bool DeadGeneratorSystem::Filter(GameEntity* entity) {
  return entity->hasDead() && entity->hasDeadGenerator();
}

void DeadGeneratorSystem::Execute(const std::vector<GameEntity*>& entities) {
  for (GameEntity* entity : entities) {
    GameEntity* made =
        _services.saveLoader->MakeEntityFromtemplate(entity->deadGenerator()->GenerateJson, _contexts);
    // The position goes into LoadAsset, for the object still to be loaded. If the template has no
    // LoadAsset, or the dead entity has no view or position, the made entity stays as the template
    // describes it.
    if (made && made->hasLoadAsset() && entity->hasView() && entity->hasPosition())
      made->mutableLoadAsset()->position = entity->position()->Value();
  }
}

DamageAreaSystem::DamageAreaSystem(Contexts& contexts, Services& services)
    : ReactiveSystem(*contexts.game,
                     AllOf(GameMatcher::DamageArea(), GameMatcher::Collider(), GameMatcher::View()).Added()),
      _contexts(contexts),
      _services(services) {}

// Position is not among the components that trigger the system, but the cast starts from it, so it
// is checked here.
bool DamageAreaSystem::Filter(GameEntity* entity) {
  return entity->hasDamageArea() && entity->hasCollider() && entity->hasView() && entity->hasPosition();
}

void DamageAreaSystem::Execute(const std::vector<GameEntity*>& entities) {
  for (GameEntity* blast : entities) {
    const float radius = blast->damageArea()->radiusDamage;
    const int n = _services.physics->SphereCast(blast->position()->Value(), blast->view()->view->Forward(),
                                                radius, _hits, blast->collider()->layerMask);
    // Only the first n entries belong to this cast; the rest of the array can hold hits of an
    // earlier one.
    for (const auto& hit : std::span(_hits.data(), n)) {
      GameEntity* victim = HitEntity(hit);
      if (!victim || !victim->hasHealth()) continue;
      // The request names no weapon, so it is credited to none and brings no life steal.
      MakeDamageRequest(*_contexts.game, *_services.id,
                        {.target = victim, .amount = blast->damageArea()->damage});
    }
  }
}

RadiusDamageSystem::RadiusDamageSystem(Contexts& contexts, Services& services)
    : _contexts(contexts),
      _services(services),
      _group(contexts.game->GetGroup(AllOf(GameMatcher::RadiusDamage(), GameMatcher::View()))) {}

void RadiusDamageSystem::Execute() {
  for (GameEntity* source : _group.GetEntities(_buffer)) {
    auto* aura = source->mutableRadiusDamage();
    // Time adds up until it passes 0.2 s, and the whole sum is then charged. With frames of 0.0625
    // s the fourth reaches 0.25, and a damage of 50 makes a request of 12.5, truncated to 12.
    aura->time += quarnel::Time::deltaTime();
    if (!(aura->time > 0.2f)) continue;
    IView* view = source->view()->view;
    const quarnel::Vector3 origin = source->hasPosition() ? source->position()->Value() : view->Position();
    const int n = _services.physics->SphereCast(origin, view->Forward(), aura->radius, _hits, aura->layer);
    for (const auto& hit : std::span(_hits.data(), n)) {
      IView* hitView = HitView(hit);
      if (!hitView) continue;
      // Health is not tested here, because DamageDealSystem filters out targets without it. The
      // lightning below is made for a hit view even when it has no entity.
      if (GameEntity* victim = hitView->Entity())
        MakeDamageRequest(*_contexts.game, *_services.id,
                          {.target = victim, .amount = aura->time * static_cast<float>(aura->damage)});
      GameEntity* lightning = _contexts.game->CreateEntity();
      lightning->AddLifeTime(0.2f);
      lightning->AddTime(0);
      lightning->AddLoadAsset("Effects/ElectricPlayer", origin, quarnel::Quaternion::identity(), nullptr);
      lightning->AddLine(&view->Go()->transform(), &hitView->Go()->transform());
    }
    // The tick's full time has gone into the damage, so nothing is carried over. The reset also
    // happens when the cast hit nothing.
    aura->time = 0;
  }
}
