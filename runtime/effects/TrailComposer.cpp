/*
 * Builds the list of non-null trails once and gives that same list to each entity bound later.
 */
#include "runtime/effects/TrailComposer.h"

#include "data/ContextsRoot.h"
#include "data/generated/Game/Game.h"
#include "platform/render/RenderComponents.h"

void TrailComposer::InitComposer(GameEntity* entity) {
  // Entries added to trails after the first binding are not picked up.
  if (!shared_) {
    shared_ = std::make_shared<std::vector<quarnel::render::TrailRenderer*>>();
    for (auto* trail : trails) {
      if (trail) shared_->push_back(trail);
    }
  }
  entity->ReplaceTrail(shared_);
}

void TrailComposer::DestroyComposer(GameEntity* /*entity*/) {
  for (auto* trail : trails) {
    if (trail) trail->Clear();
  }
}
