#include "runtime/view/LoadAssetSystem.h"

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
    if (!entity->hasId()) entity->AddId(_services.id->GetNextId());
    const auto* request = entity->loadAsset();
    _services.view->LoadAssetView(request->asset, _contexts, entity, request->position, request->rotation,
                                  request->parent);
  }
}
