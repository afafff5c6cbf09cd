#include "runtime/effects/ExplodedObjectController.h"

#include "data/Contexts.h"
#include "data/EngineContexts.h"
#include "platform/engine/SceneObject.h"

void ExplodedObjectController::Start() {
  ContextsOf(object().engine()).game->CreateEntity()->AddHealth(1, 1);
}
