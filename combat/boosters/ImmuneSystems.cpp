/*
 * Turns immunity buffs into a flag on the character, and that flag into a visible effect. The
 * first system finds the character through the buff's target id and sets or clears BuffImmun; the
 * second reacts to that change and creates or ends the effect entity. Effects are tracked by
 * entity handles, which can tell that a character or effect has died.
 */
#include "combat/boosters/ImmuneSystems.h"

#include <algorithm>

#include "data/generated/Game/Game.h"
#include "data/generated/components/GameBoosterComponents.h"
#include "data/generated/components/GameSceneComponents.h"
#include "runtime/core/IView.h"
#include "runtime/transform/ChildParentExtensions.h"

using quarnel::ecs::AllOf;

// The second trigger is needed for the end of a buff: marking it DestroyEntity does not add it to
// the first match again.
BuffImmunSystem::BuffImmunSystem(Contexts& contexts)
    : ReactiveSystem(
          *contexts.game,
          {AllOf(GameMatcher::BuffImmun(), GameMatcher::Buff()).Added(),
           AllOf(GameMatcher::BuffImmun(), GameMatcher::Buff(), GameMatcher::DestroyEntity()).Added()}),
      _contexts(contexts) {}

bool BuffImmunSystem::Filter(GameEntity* entity) {
  return entity->hasBuff();
}

void BuffImmunSystem::Execute(const std::vector<GameEntity*>& entities) {
  for (GameEntity* buff : entities)
    if (GameEntity* character = ContextsExtensions::GetEntityWithId(_contexts.game, buff->buff()->to))
      character->isBuffImmun(!buff->isDestroyEntity());
}

BuffImmunGraphSystem::BuffImmunGraphSystem(Contexts& contexts)
    : ReactiveSystem(*contexts.game, AllOf(GameMatcher::View(), GameMatcher::BuffImmun()).AddedOrRemoved()),
      _contexts(contexts) {}

bool BuffImmunGraphSystem::Filter(GameEntity*) {
  return true;
}

void BuffImmunGraphSystem::Execute(const std::vector<GameEntity*>& entities) {
  for (GameEntity* character : entities) {
    // Looked up afresh for each character, because emplace_back and erase below invalidate
    // iterators into the list.
    auto known = std::find_if(_effects.begin(), _effects.end(),
                              [character](const auto& e) { return e.first == Handle(character); });
    if (character->isBuffImmun() && character->hasView() && character->view()->view) {
      // A living effect is kept. If it has died, the new one takes over the same entry, so a
      // character never has two.
      if (known != _effects.end() && known->second.alive()) continue;
      GameEntity* effect = _contexts.game->CreateEntity();
      ChildParentExtensions::SetParentPositions(effect, character, {});
      effect->AddLoadAsset("Effects/EffectImmune", character->view()->view->Position(),
                           quarnel::Quaternion::identity(), nullptr);
      if (known != _effects.end())
        known->second = effect;
      else
        _effects.emplace_back(character, effect);
    } else if (known != _effects.end()) {
      // The effect may already be gone, in which case only the entry is dropped.
      if (GameEntity* effect = known->second.get()) effect->isDestroyEntity(true);
      _effects.erase(known);
    }
  }
  // A character destroyed while immune takes its effect along.
  std::erase_if(_effects, [](const auto& e) {
    if (e.first.alive()) return false;
    if (GameEntity* effect = e.second.get()) effect->isDestroyEntity(true);
    return true;
  });
}
