/*
 * Makes an enemy's attack its own death, in steps joined by components. The attack flag sets the
 * health to 0; a Dead component with typeDeath 1 starts the dying animation, the layer change and
 * the warning object; and the animation event EXPLOSIONS sets off the blast, after which the enemy
 * is disabled. The blast is an entity of its own that carries the damage and the collider, so they
 * are not tied to the disabled enemy.
 */
#include "ai/types/SuicideSystems.h"

#include "data/generated/Game/Game.h"
#include "data/generated/components/GameAiComponents.h"
#include "data/generated/components/GameCharacterComponents.h"
#include "data/generated/components/GameSceneComponents.h"
#include "data/generated/components/GameWeaponComponents.h"
#include "platform/anim/Animator.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Layers.h"
#include "platform/engine/SceneObject.h"
#include "runtime/core/IView.h"
#include "runtime/core/Services.h"
#include "runtime/shared/Helpers.h"

using quarnel::ecs::AllOf;

namespace {
constexpr const char* kBlast = "Effects/SuicideExplosion";
constexpr const char* kExplosionEvent = "EXPLOSIONS";
constexpr const char* kDyingLayer = "Water";
}  // namespace

AISuicideAggressive::AISuicideAggressive(Contexts& contexts)
    : ReactiveSystem(*contexts.game, AllOf(GameMatcher::AISuicide(), GameMatcher::AIAttack()).Added()) {}

// An enemy that already has the Dead component gets no second health change.
bool AISuicideAggressive::Filter(GameEntity* entity) {
  return !entity->hasDead();
}

void AISuicideAggressive::Execute(const std::vector<GameEntity*>& entities) {
  for (GameEntity* entity : entities) entity->ReplaceHealth(0, 1);
}

AISuicideExp::AISuicideExp(Contexts& contexts, Services& services)
    : ReactiveSystem(*contexts.game, AllOf(GameMatcher::AnimCatcher(), GameMatcher::AISuicide()).Added()),
      _contexts(contexts),
      _services(services) {}

bool AISuicideExp::Filter(GameEntity* entity) {
  return entity->hasAnimCatcher() && entity->animCatcher()->catchedEvent == kExplosionEvent;
}

void AISuicideExp::Execute(const std::vector<GameEntity*>& entities) {
  for (GameEntity* entity : entities) {
    GameEntity* weapon = Helpers::GetChoosenWeapon(entity, _contexts);
    // One radius serves both the damage area and the collider; without a melee attack point it is
    // 0.
    const float radius = entity->hasMeleeAttackPoint() ? entity->meleeAttackPoint()->radius : 0;
    if (weapon && weapon->hasMeleeWeapon() && entity->hasPosition() && entity->hasView()) {
      GameEntity* blast = _contexts.game->CreateEntity();
      _services.view->AddLoadView(blast, kBlast, entity->position()->Value(), quarnel::Quaternion::identity(),
                                  nullptr);
      blast->AddDamageArea(weapon->meleeWeapon()->Damage(), radius);
      blast->AddCollider(radius, Helpers::GetWeaponLayerMask(_services.engine->layers(), entity, weapon));
    }
    // Runs even when a missing weapon, position or view prevented the blast, so the enemy is out
    // of play either way.
    entity->isDisable(true);
    // Type 0 is not the 1 that AiSuicideDeadSystem's Filter asks for, so this does not start the
    // dying animation again.
    entity->ReplaceDead(0);
  }
}

// The trigger hash and the layer index are looked up once here, not at each death.
AiSuicideDeadSystem::AiSuicideDeadSystem(Contexts& contexts, Services& services)
    : ReactiveSystem(*contexts.game, AllOf(GameMatcher::Dead(), GameMatcher::AISuicide()).Added()),
      _death(quarnel::Animator::StringToHash("Death")),
      _dyingLayer(services.engine->layers().NameToLayer(kDyingLayer)) {}

bool AiSuicideDeadSystem::Filter(GameEntity* entity) {
  return entity->hasDead() && entity->dead()->typeDeath == 1;
}

void AiSuicideDeadSystem::Execute(const std::vector<GameEntity*>& entities) {
  for (GameEntity* entity : entities) {
    if (entity->hasAnimation() && entity->animation()->animator)
      entity->animation()->animator->SetTrigger(_death);
    // A layer name that is not found gives a negative index, and the object then keeps its layer.
    if (_dyingLayer >= 0 && entity->hasView() && entity->view()->view && entity->view()->view->Go()) {
      entity->view()->view->Go()->SetLayer(_dyingLayer);
    }
    if (entity->hasSuicideWarning() && entity->suicideWarning()->go)
      entity->suicideWarning()->go->SetActive(true);
  }
}
