/*
 * Binds objects that are moved by a character controller or a rigid body. Each composer readies
 * its part or hands it over, then registers itself as the entity's position source, so Position()
 * has to work for as long as the entity reads from it.
 */
#include "runtime/composers/SyncComposers.h"

#include "data/ContextsRoot.h"
#include "data/generated/Game/Game.h"
#include "data/generated/components/GameSceneComponents.h"
#include "platform/anim/Animator.h"
#include "platform/engine/SceneObject.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Rigidbody.h"

using quarnel::Vector3;

void CharacterBaseController::InitComposer(GameEntity* entity) {
  if (character) character->SetEnabled(true);
  entity->AddCharacter(character, speed, shoulderPoint, rotSpeed, 0, 0);
  const Vector3 forward = transform().forward();
  // Only the ground plane counts: a forward of (0.6, 0, 0.8) gives (0.6, 0.8). The result is not
  // normalized, so a tilted object starts with a vector shorter than 1.
  entity->AddWatchDirection({forward.x, forward.z});
  entity->AddAnimation(animator);
  entity->AddSyncPosition(this);
}

Vector3 CharacterBaseController::Position() const {
  // Without an assigned controller the composer's own object stands in for it.
  return character ? character->transform().position() : transform().position();
}

void CharacterComposer::InitComposer(GameEntity* entity) {
  if (charController) charController->SetEnabled(true);
  entity->AddSyncPosition(this);
}

Vector3 CharacterComposer::Position() const {
  return charController ? charController->transform().position() : transform().position();
}

void RigidbodyComposer::InitComposer(GameEntity* entity) {
  entity->AddRigidbody(rigid);
  entity->AddSyncPosition(this);
}

Vector3 RigidbodyComposer::Position() const {
  return rigid ? rigid->position() : transform().position();
}
