/*
 * Collects trigger contacts on the linked entity until CleanCollisionsSystem removes them.
 * Contacts of an object without an enabled entity are dropped.
 */
#include "runtime/transform/TriggerController.h"

#include "data/ContextsRoot.h"
#include "data/generated/Game/Game.h"
#include "data/generated/components/GameSceneComponents.h"
#include "platform/engine/SceneObject.h"

void TriggerController::OnTriggerEnter(quarnel::physics::Collider& other) {
  GameEntity* entity = object().linkedEntity<GameEntity>();
  if (!entity || !entity->isEnabled()) return;
  if (!entity->hasTriggerCollision())
    entity->AddTriggerCollision(std::make_shared<std::vector<quarnel::physics::Collider*>>());
  // Contacts are appended in order of arrival without a duplicate check, so a collider that enters
  // twice before the cleanup is listed twice.
  entity->triggerCollision()->colliders->push_back(&other);
}
