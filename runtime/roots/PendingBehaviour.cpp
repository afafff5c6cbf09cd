/*
 * Reports under stands, or under the object's name when stands is empty; initPool has effect only
 * together with sceneRoot.
 */
#include "runtime/roots/PendingBehaviour.h"

#include "platform/engine/SceneObject.h"
#include "runtime/core/PendingSystem.h"
#include "runtime/roots/GlobalController.h"

void PendingBehaviour::Awake() {
  LogNotBuiltOnce(stands.empty() ? object().name() : stands, owner);
  if (!sceneRoot) return;
  auto& controller = GlobalController::Init();
  if (initPool) controller.services().pool->InitPool();
}
