#include "runtime/effects/ExplodedObjectController.h"

#include "data/Contexts.h"

void ExplodedObjectController::Start() {
  Contexts::sharedInstance().game->CreateEntity()->AddHealth(1, 1);
}
