/*
 * On Start, creates a Game entity whose Health comes from the constants 1, 1, and keeps no pointer
 * to it.
 */
#include "runtime/effects/ExplodedObjectController.h"

#include "data/ContextsRoot.h"
#include "data/EngineContexts.h"
#include "data/generated/Game/Game.h"
#include "platform/engine/SceneObject.h"

void ExplodedObjectController::Start() {
  ContextsOf(object().engine()).game->CreateEntity()->AddHealth(1, 1);
}
