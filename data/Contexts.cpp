/*
 * Builds the six contexts, exposes them through plain pointers, and indexes Game entities by their
 * Id value. Construction makes the owners first, then the public pointers, then the index, which
 * is reached through one of those pointers. GetEntityWithId later finds that index again by its
 * name.
 */
#include "data/Contexts.h"

#include <string>

#include "data/generated/components/GameSceneComponents.h"
#include "platform/ecs/EntityIndex.h"

namespace {
using IdIndex = quarnel::ecs::PrimaryEntityIndex<GameEntity, int>;
}  // namespace

Contexts& Contexts::sharedInstance() {
  // Made once and never destroyed, so that objects torn down at exit may still reach it.
  static Contexts* instance = new Contexts();
  return *instance;
}

Contexts::Contexts()
    : audio_(std::make_unique<AudioContext>()),
      game_(std::make_unique<GameContext>()),
      global_(std::make_unique<GlobalContext>()),
      input_(std::make_unique<InputContext>()),
      totalGame_(std::make_unique<TotalGameContext>()),
      ui_(std::make_unique<UiContext>()) {
  // These pointers own nothing; they must be set before InitializeEntityIndices runs, because it
  // dereferences `game`.
  audio = audio_.get();
  game = game_.get();
  global = global_.get();
  input = input_.get();
  totalGame = totalGame_.get();
  ui = ui_.get();
  InitializeEntityIndices();
}

Contexts::~Contexts() = default;

std::vector<quarnel::ecs::ContextBase*> Contexts::allContexts() const {
  return {audio, game, global, input, totalGame, ui};
}

void Contexts::Reset() {
  for (quarnel::ecs::ContextBase* context : allContexts()) context->Reset();
}

void Contexts::InitializeEntityIndices() {
  // The key comes from the component handed to the callback, not from the entity.
  game->AddEntityIndex(std::make_unique<IdIndex>(std::string(Id), game->GetGroup(GameMatcher::Id()),
                                                 [](GameEntity*, quarnel::ecs::IComponent* component) {
                                                   return static_cast<IdComponent*>(component)->value;
                                                 }));
}

GameEntity* ContextsExtensions::GetEntityWithId(GameContext* context, int id) {
  // The cast is unchecked: it holds because InitializeEntityIndices registers an IdIndex under
  // this same name.
  return static_cast<IdIndex&>(context->GetEntityIndex(std::string(Contexts::Id))).GetEntity(id);
}
