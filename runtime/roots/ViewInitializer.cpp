/*
 * Ties a scene-placed view to a fresh Game entity on waking; without a view it logs an error and
 * creates no entity.
 */
#include "runtime/roots/ViewInitializer.h"

#include "data/ContextsRoot.h"
#include "data/EngineContexts.h"
#include "data/generated/Game/Game.h"
#include "platform/core/Log.h"
#include "platform/engine/SceneObject.h"
#include "runtime/core/Services.h"
#include "runtime/roots/GlobalController.h"
#include "runtime/view/EngineView.h"

void ViewInitializer::Awake() {
  if (!view) {
    quarnel::Log::Error(object().name() + ": ViewInitializer has no view");
    return;
  }
  auto& contexts = ContextsOf(object().engine());
  GameEntity* entity = contexts.game->CreateEntity();
  // A scene-placed view may be the first thing to start the global controller.
  Services& services = GlobalController::Instance().services();
  // The id and the view are on the entity before InitView receives it, so InitView can rely on
  // both.
  entity->AddId(services.id->GetNextId());
  entity->AddView(view);
  view->InitView(contexts, services, entity, "");
}
