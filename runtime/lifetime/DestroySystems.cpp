/*
 * Moves an entity towards removal through flags: one system reacts to a flag and sets the next,
 * and none calls another directly. An entity with Disable but no DestroyEntity stops at
 * FullDisable and can come back from there. At FullDestroy the follow links are cut in both
 * directions, from child to parent and from parent to children. Both of those systems reject an
 * entity that is no longer enabled, so they have to run before DestroyEntitySystem.
 */
#include "runtime/lifetime/DestroySystems.h"

#include <algorithm>

#include "data/generated/Audio/Audio.h"
#include "data/generated/Game/Game.h"
#include "data/generated/Global/Global.h"
#include "data/generated/Input/Input.h"
#include "data/generated/TotalGame/TotalGame.h"
#include "data/generated/Ui/Ui.h"
#include "data/generated/components/GameSceneComponents.h"
#include "platform/core/Time.h"
#include "runtime/core/IView.h"
#include "runtime/core/SceneInterfaces.h"
#include "runtime/transform/ChildParentExtensions.h"

using quarnel::ecs::AllOf;

DisableDestorySystem::DisableDestorySystem(Contexts& contexts)
    : ReactiveSystem(*contexts.game, AllOf(GameMatcher::DestroyEntity()).Added()) {}

// Checked again here because the entity can lose the flag or be destroyed between being collected
// and being handled.
bool DisableDestorySystem::Filter(GameEntity* entity) {
  return entity->isEnabled() && entity->isDestroyEntity();
}

void DisableDestorySystem::Execute(const std::vector<GameEntity*>& entities) {
  for (GameEntity* entity : entities) entity->isDisable(true);
}

DisableSystem::DisableSystem(Contexts& contexts)
    : ReactiveSystem(*contexts.game, GameMatcher::Disable().AddedOrRemoved()) {}

bool DisableSystem::Filter(GameEntity* entity) {
  return entity->isEnabled();
}

void DisableSystem::Execute(const std::vector<GameEntity*>& entities) {
  for (GameEntity* entity : entities) {
    // The present state decides, not the change that was collected: an entity disabled and enabled
    // again before this pass takes the else branch.
    if (entity->isDisable()) {
      const float delay = entity->hasDisableObject() && entity->disableObject()->disable
                              ? entity->disableObject()->disable->Disable()
                              : 0.0f;
      // Disabled again while a delay still counts: the new delay replaces it.
      entity->ReplaceDisableDelay(delay);
    } else {
      // The delay is already gone if it ran out, and then only FullDisable has to be taken back.
      if (entity->hasDisableDelay()) entity->RemoveDisableDelay();
      entity->isFullDisable(false);
    }
  }
}

// Both components are required, so taking Disable away stops the count even before DisableSystem
// removes the delay.
DisableDelaySystem::DisableDelaySystem(Contexts& contexts)
    : group_(contexts.game->GetGroup(AllOf(GameMatcher::DisableDelay(), GameMatcher::Disable()))) {}

void DisableDelaySystem::Execute() {
  const float delta = quarnel::Time::deltaTime();
  // The buffer is filled first because the loop removes DisableDelay, which takes the entity out
  // of this group.
  for (GameEntity* entity : group_.GetEntities(buffer_)) {
    auto* delay = entity->mutableDisableDelay();
    delay->value -= delta;
    // A delay of 0.05 with frames of 0.02 goes 0.03, 0.01, -0.01 and ends in the third pass. A
    // delay of 0 ends in the first pass even when the frame time is 0, while a positive one then
    // stands still.
    if (delay->value <= 0) {
      entity->RemoveDisableDelay();
      entity->isFullDisable(true);
    }
  }
}

FullDisableSystem::FullDisableSystem(Contexts& contexts)
    : ReactiveSystem(*contexts.game, GameMatcher::FullDisable().AddedOrRemoved()) {}

bool FullDisableSystem::Filter(GameEntity* entity) {
  // Entities without a view pass through the stages by their flags alone; Execute relies on this
  // check when it follows the pointer.
  return entity->hasView() && entity->view()->view;
}

void FullDisableSystem::Execute(const std::vector<GameEntity*>& entities) {
  for (GameEntity* entity : entities) entity->view()->view->Active(!entity->isFullDisable());
}

// Either flag may come last: an entity hidden long ago moves on as soon as DestroyEntity is added.
FullDestroySystem::FullDestroySystem(Contexts& contexts)
    : ReactiveSystem(*contexts.game,
                     AllOf(GameMatcher::DestroyEntity(), GameMatcher::FullDisable()).Added()) {}

bool FullDestroySystem::Filter(GameEntity* entity) {
  return entity->isEnabled() && entity->isDestroyEntity() && entity->isFullDisable();
}

void FullDestroySystem::Execute(const std::vector<GameEntity*>& entities) {
  for (GameEntity* entity : entities) entity->isFullDestroy(true);
}

DestroyChildSystem::DestroyChildSystem(Contexts& contexts)
    : ReactiveSystem(*contexts.game, AllOf(GameMatcher::FullDestroy(), GameMatcher::FollowObj()).Added()) {}

bool DestroyChildSystem::Filter(GameEntity* entity) {
  return entity->isEnabled() && entity->hasFollowObj();
}

void DestroyChildSystem::Execute(const std::vector<GameEntity*>& entities) {
  for (GameEntity* entity : entities) {
    GameEntity* parent = entity->followObj()->parentObj.get();
    // With the parent gone, or without a child list, there is nothing to leave.
    if (!parent || !parent->hasChildPosition()) continue;
    std::erase_if(*parent->childPosition()->entities,
                  [entity](const auto& child) { return child.raw() == entity; });
  }
}

DestroyEntityChilds::DestroyEntityChilds(Contexts& contexts)
    : ReactiveSystem(*contexts.game,
                     AllOf(GameMatcher::FullDestroy(), GameMatcher::ChildPosition()).Added()) {}

bool DestroyEntityChilds::Filter(GameEntity* entity) {
  return entity->isEnabled() && entity->hasChildPosition();
}

void DestroyEntityChilds::Execute(const std::vector<GameEntity*>& entities) {
  for (GameEntity* entity : entities) {
    // Loops over a copy, so changes to the parent's own list while children are detached cannot
    // disturb the iteration.
    const auto children = *entity->childPosition()->entities;
    for (const auto& handle : children) {
      GameEntity* child = handle.get();
      if (!child) continue;
      // The child's present offset is passed on with the null parent, so detaching does not reset
      // it.
      const quarnel::Vector3 offset =
          child->hasFollowObj() ? child->followObj()->offset : quarnel::Vector3::zero();
      ChildParentExtensions::SetParentPositions(child, nullptr, offset);
    }
  }
}

DestroyEntitySystem::DestroyEntitySystem(Contexts& contexts) {
  // Game entities are collected at the end of their stages; the other contexts have no stages
  // here, so DestroyEntity leads straight to removal.
  AddCollector(contexts.game->CreateCollector(GameMatcher::FullDestroy()));
  AddCollector(contexts.ui->CreateCollector(UiMatcher::DestroyEntity()));
  AddCollector(contexts.totalGame->CreateCollector(TotalGameMatcher::DestroyEntity()));
  AddCollector(contexts.global->CreateCollector(GlobalMatcher::DestroyEntity()));
  AddCollector(contexts.audio->CreateCollector(AudioMatcher::DestroyEntity()));
  AddCollector(contexts.input->CreateCollector(InputMatcher::DestroyEntity()));
}

bool DestroyEntitySystem::Filter(quarnel::ecs::Entity* entity) {
  return entity->isEnabled();
}

void DestroyEntitySystem::Execute(const std::vector<quarnel::ecs::Entity*>& entities) {
  // Tested again because an entity can be ended after Filter ran, even by an earlier step of this
  // loop.
  for (quarnel::ecs::Entity* entity : entities)
    if (entity->isEnabled()) entity->Destroy();
}
