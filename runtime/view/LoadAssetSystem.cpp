/*
 * Turns new LoadAsset requests into bound views by passing them to the view service, one entity at
 * a time.
 */
#include "runtime/view/LoadAssetSystem.h"

#include "data/generated/Game/Game.h"
#include "data/generated/components/GameSceneComponents.h"
#include "platform/core/Log.h"
#include "runtime/core/Services.h"

LoadAssetSystem::LoadAssetSystem(Contexts& contexts, Services& services)
    : ReactiveSystem(*contexts.game, GameMatcher::LoadAsset().Added()),
      _contexts(contexts),
      _services(services) {}

bool LoadAssetSystem::Filter(GameEntity* /*entity*/) {
  return true;
}

void LoadAssetSystem::Execute(const std::vector<GameEntity*>& entities) {
  for (GameEntity* entity : entities) {
    // LoadAssetView gives out no Id, yet the InitView it calls reads one. AddLoadView has already
    // set it; this covers requests added to an entity directly.
    if (!entity->hasId()) entity->AddId(_services.id->GetNextId());
    const auto* request = entity->loadAsset();
    // A resource that cannot be loaded is that entity's error alone; the rest of the batch still binds.
    try {
      _services.view->LoadAssetView(request->asset, _contexts, entity, request->position, request->rotation,
                                    request->parent);
    } catch (const std::exception& e) {
      // The failure is logged with the asset's path and goes no further, so the loop moves on to
      // the next entity.
      quarnel::Log::Exception(e, "LoadAssetSystem: " + request->asset);
    }
  }
}
