/*
 * Runs stored routines, turns scene and feature requests into work, and clears the contexts at the
 * end. A Loading request becomes a Global entity holding a routine, which EnumeratorListSystem
 * steps once per Execute until it ends. Feature requests are moved from their component into the
 * container and their entities flagged for removal. TearDown needs the Game entities intact, so it
 * resets the contexts last.
 */
#include "runtime/scenes/SceneSystems.h"

#include "data/generated/Game/Game.h"
#include "data/generated/Global/Global.h"
#include "data/generated/Input/Input.h"
#include "data/generated/components/GameSceneComponents.h"
#include "data/generated/components/GlobalComponents.h"
#include "platform/core/Log.h"
#include "platform/engine/SceneObject.h"
#include "runtime/core/IView.h"
#include "runtime/core/Services.h"
#include "runtime/scenes/LoadingScene.h"

EnumeratorListSystem::EnumeratorListSystem(Contexts& contexts)
    : group_(contexts.global->GetGroup(GlobalMatcher::Enumerator())) {}

void EnumeratorListSystem::Execute() {
  for (GlobalEntity* entity : group_.GetEntities(buffer_)) {
    // A routine stepped earlier in this pass may have disabled this entity or taken its component
    // away, so both are checked again.
    if (!entity->isEnabled() || !entity->hasEnumerator()) continue;
    bool more = false;
    try {
      const auto& step = entity->enumerator()->coroutine;
      more = step && step();
    } catch (const std::exception& e) {
      // A routine that fails ends; the others go on.
      quarnel::Log::Exception(e, "EnumeratorListSystem");
    }
    // An empty function, a finished routine and one that threw all leave more false, so they end
    // the same way.
    if (!more) entity->isDestroyEntity(true);
  }
}

LoadSceneSystem::LoadSceneSystem(Contexts& contexts, Services& services)
    : ReactiveSystem(*contexts.global, GlobalMatcher::LoadedScene().Added()),
      global_(*contexts.global),
      _services(services) {}

bool LoadSceneSystem::Filter(GlobalEntity* entity) {
  return entity->hasLoadedScene() &&
         entity->loadedScene()->typeScene == LoadedSceneComponent::ETypeScene::Loading;
}

void LoadSceneSystem::Execute(const std::vector<GlobalEntity*>& entities) {
  // One routine serves the whole batch: the first entity's level is loaded, and further requests
  // collected with it start nothing.
  global_.CreateEntity()->AddEnumerator(
      AsEnumerator(LoadingScene(*_services.engine, global_, entities.front()->loadedScene()->level)));
}

AddCustomFeatureSystem::AddCustomFeatureSystem(Contexts& contexts, SystemTree& container)
    : ReactiveSystem(*contexts.game, GameMatcher::AddCustomFeature().Added()), container_(container) {}

bool AddCustomFeatureSystem::Filter(GameEntity* entity) {
  return entity->hasAddCustomFeature();
}

void AddCustomFeatureSystem::Execute(const std::vector<GameEntity*>& entities) {
  for (GameEntity* entity : entities) {
    // Taken out of the request: a component goes back to its pool as it is, and a feature left there would
    // keep its systems, and the entities their collectors hold, alive past the scene.
    if (auto feature = std::move(entity->addCustomFeature()->feature)) container_.Add(std::move(feature));
    entity->isFullDisable(true);
    entity->isFullDestroy(true);
  }
}

TearDownSystem::TearDownSystem(Contexts& contexts)
    : _contexts(contexts),
      views_(contexts.game->GetGroup(GameMatcher::View())),
      featureRequests_(contexts.game->GetGroup(GameMatcher::AddCustomFeature())) {}

void TearDownSystem::TearDown() {
  // Unlinking has to come before the reset, while the entities still carry the View components
  // read here. A null view or one without a link is passed over.
  for (GameEntity* entity : views_.GetEntities(buffer_)) {
    IView* view = entity->view()->view;
    if (view && view->HasLink()) view->Go()->UnlinkEntity();
  }
  for (GameEntity* request : featureRequests_.GetEntities(buffer_))
    request->mutableAddCustomFeature()->feature.reset();
  _contexts.game->Reset();
  _contexts.input->Reset();
}
