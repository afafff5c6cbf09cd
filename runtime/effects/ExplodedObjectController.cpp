#include "runtime/effects/ExplodedObjectController.h"

#include "data/ContextsRoot.h"
#include "data/generated/Game/Game.h"

void ExplodedObjectController::Start() {
  Contexts::sharedInstance().game->CreateEntity()->AddHealth(1, 1);
}
