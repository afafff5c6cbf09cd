/*
 * Composers here turn the authored fields of a scene object into components or flags on the entity
 * it is bound to. Nearly all of them pass their values on and keep no state of their own.
 * HealthViewComposer differs in writing to the followed entity instead of the bound one, and
 * RendererComposer in keeping the list it hands out.
 */
#include "runtime/composers/FieldComposers.h"

#include "data/ContextsRoot.h"
#include "data/generated/Game/Game.h"
#include "data/generated/components/GameSceneComponents.h"
#include "platform/engine/SceneObject.h"
#include "platform/render/RenderComponents.h"

void AttackStateComposer::InitComposer(GameEntity* entity) {
  entity->AddAttackAnimState(attackSpeed);
}

void BulletGenerComposer::InitComposer(GameEntity* entity) {
  entity->ReplaceBulletGener(hit);
}

void ColliderComposer::InitComposer(GameEntity* entity) {
  entity->AddCollider(radius, -1);
}

void GunComposer::InitComposer(GameEntity* entity) {
  entity->AddWeaponShootPoint(shootPoint, shootPoint);
  entity->AddWeaponCooldown(0);
}

void HealthViewComposer::InitComposer(GameEntity* entity) {
  // The follow component must already be on the entity when this runs; without it the listener is
  // not attached, and nothing here tries again.
  if (!entity->hasFollowObj()) return;
  GameEntity* followed = entity->followObj()->followObj.get();
  // The cast gives null both for an unset field and for a behaviour that does not implement the
  // listener interface; either way nothing is added.
  auto* listener = dynamic_cast<IGameHealthListener*>(healthListener);
  if (followed && listener) followed->AddGameHealthListener(listener);
}

void InstaDisablerComposer::InitComposer(GameEntity* entity) {
  entity->isDestroyEntity(true);
}

void LineComposer::InitComposer(GameEntity* entity) {
  entity->AddLineRenderer(line);
}

void MeleePointComposer::InitComposer(GameEntity* entity) {
  entity->AddMeleeAttackPoint(radius, &transform());
}

void RageGoComposer::InitComposer(GameEntity* entity) {
  entity->AddRageGo(go);
}

void RendererComposer::InitComposer(GameEntity* entity) {
  // mesh is copied once, so a change to it after the first binding does not reach the entities.
  if (!shared_) shared_ = std::make_shared<std::vector<quarnel::render::MeshRenderer*>>(mesh);
  entity->AddRenderer(shared_);
}

void SelfSyncComposer::InitComposer(GameEntity* entity) {
  entity->isSelfSyncPos(true);
}

void SuicideWarningComposer::InitComposer(GameEntity* entity) {
  entity->AddSuicideWarning(go);
}

void SwordTrailComposer::InitComposer(GameEntity* entity) {
  entity->AddMeleeTrail(trail);
}

void WeaponCreateComposer::InitComposer(GameEntity* entity) {
  entity->AddRegisteCustomWeapon(gun, shootPoint);
}

void WeaponEffectComposer::InitComposer(GameEntity* entity) {
  entity->AddWeaponEffect(effect);
}

void WeaponObjController::InitComposer(GameEntity* entity) {
  entity->AddWeaponHolder(shootPoint);
}

void WorldCanvasComposer::InitComposer(GameEntity* entity) {
  entity->AddWorldCanvas(canvas, parent);
}
