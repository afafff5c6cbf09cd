/*
 * Passes positions between self-moving objects, entities, their followers and their views, and
 * spreads an owner's destruction or hiding to its attachments. SelfSyncSystem gives an entity a
 * position source, which SyncPositionSystem copies into Position. AddChildSystem turns FollowObj
 * links into the child lists from which FollowObjSystem places followers, and PositionSystem hands
 * the resulting positions to the views. Position is the state they share, so a value written after
 * PositionSystem has run reaches the view only on its next run.
 */
#include "runtime/transform/TransformSystems.h"

#include <algorithm>

#include "data/generated/Game/Game.h"
#include "data/generated/components/GameSceneComponents.h"
#include "platform/engine/SceneObject.h"
#include "runtime/core/IView.h"
#include "runtime/transform/SelfPosSync.h"

using quarnel::Vector3;
using quarnel::ecs::AllOf;

bool SamePosition(Vector3 a, Vector3 b) {
  // Compares squares to avoid a root: a gap of 0.001 gives 1e-6 and counts as a move, a gap of
  // 0.000001 gives 1e-12 and does not.
  return (a - b).sqrMagnitude() < 1e-10f;
}

namespace {
template <class F>
void ForEachAttached(GameContext& game, GameEntity* owner, F&& f) {
  // Attachments that ran out their own life before the owner are gone: skip them.
  for (int id : *owner->attachEntities()->entities)
    if (GameEntity* attached = ContextsExtensions::GetEntityWithId(&game, id)) f(attached);
}
}  // namespace

AttachDeactiveSystem::AttachDeactiveSystem(Contexts& contexts)
    : ReactiveSystem(*contexts.game,
                     AllOf(GameMatcher::AttachEntities(), GameMatcher::DestroyEntity()).Added()),
      game_(*contexts.game) {}

bool AttachDeactiveSystem::Filter(GameEntity* entity) {
  return entity->isEnabled() && entity->hasAttachEntities();
}

void AttachDeactiveSystem::Execute(const std::vector<GameEntity*>& entities) {
  for (GameEntity* owner : entities)
    ForEachAttached(game_, owner, [](GameEntity* attached) { attached->isDestroyEntity(true); });
}

AttachDisableSystem::AttachDisableSystem(Contexts& contexts)
    : ReactiveSystem(*contexts.game,
                     AllOf(GameMatcher::AttachEntities(), GameMatcher::Disable()).AddedOrRemoved()),
      game_(*contexts.game) {}

// Disable is not tested here, because its removal must get through as well, to show the
// attachments again.
bool AttachDisableSystem::Filter(GameEntity* entity) {
  return entity->isEnabled() && entity->hasAttachEntities();
}

void AttachDisableSystem::Execute(const std::vector<GameEntity*>& entities) {
  for (GameEntity* owner : entities) {
    // Reads the owner's state as it is now, not which change triggered the run, so an owner
    // switched off and on again in between leaves its attachments shown.
    const bool disabled = owner->isDisable();
    ForEachAttached(game_, owner, [disabled](GameEntity* attached) { attached->isDisable(disabled); });
  }
}

SelfSyncSystem::SelfSyncSystem(Contexts& contexts)
    : ReactiveSystem(*contexts.game, AllOf(GameMatcher::View(), GameMatcher::SelfSyncPos()).Added()) {}

// Defined here, where SelfPosSync is a complete type, as destroying the unique_ptrs in sources_
// requires.
SelfSyncSystem::~SelfSyncSystem() = default;

bool SelfSyncSystem::Filter(GameEntity* entity) {
  return entity->isEnabled() && entity->hasView() && entity->view()->view && entity->isSelfSyncPos();
}

void SelfSyncSystem::Execute(const std::vector<GameEntity*>& entities) {
  for (GameEntity* entity : entities) {
    quarnel::Transform& transform = entity->view()->view->Go()->transform();
    // The entity receives a raw pointer, so the map must keep the source alive. A transform seen
    // before finds its existing source and makes no second one.
    auto& source = sources_[&transform];
    if (!source) source = std::make_unique<SelfPosSync>(transform);
    // Added, not replaced: an entity that already has a position source is an error of the data layer.
    entity->AddSyncPosition(source.get());
  }
}

AddChildSystem::AddChildSystem(Contexts& contexts)
    : ReactiveSystem(*contexts.game, AllOf(GameMatcher::FollowObj(), GameMatcher::Id()).Added()) {}

bool AddChildSystem::Filter(GameEntity* entity) {
  return entity->isEnabled() && entity->hasFollowObj() && entity->hasId();
}

// parentObj is the parent whose list holds the entity now, followObj the one it should be in.
// Moving from A to B arrives as parentObj A and followObj B: the entity leaves A's list, joins
// B's, and parentObj becomes B.
void AddChildSystem::Execute(const std::vector<GameEntity*>& entities) {
  for (GameEntity* entity : entities) {
    auto* follow = entity->mutableFollowObj();
    // Already in the right list, as when only the offset changed; joining again would list the
    // child twice. FollowObjSystem reads the offset from the child itself.
    if (follow->parentObj == follow->followObj) continue;
    if (GameEntity* old = follow->parentObj.get(); old && old->hasChildPosition())
      std::erase_if(*old->childPosition()->entities,
                    [entity](const auto& child) { return child.raw() == entity; });
    GameEntity* parent = follow->followObj.get();
    if (!parent) {
      // Detached: forget the old parent, so that linking to it again makes the entity follow again.
      follow->parentObj = {};
      continue;
    }
    if (parent->hasChildPosition())
      parent->childPosition()->entities->push_back(entity);
    else
      parent->AddChildPosition(std::make_shared<std::vector<quarnel::ecs::EntityHandle<GameEntity>>>(
          1, quarnel::ecs::EntityHandle(entity)));
    // Must come last: the steps above still need the old parent, and the next run compares against
    // this value.
    follow->parentObj = follow->followObj;
  }
}

SyncPositionSystem::SyncPositionSystem(Contexts& contexts)
    : group_(contexts.game->GetGroup(
          AllOf(GameMatcher::SyncPosition(), GameMatcher::Position()).NoneOf(GameMatcher::FullDisable()))) {}

void SyncPositionSystem::Execute() {
  for (GameEntity* entity : group_.GetEntities(buffer_)) {
    const ISyncPos* source = entity->syncPosition()->syncPos;
    if (!source) continue;
    const Vector3 position = source->Position();
    // The comparison is with the stored position, not the last one read, so a slow drift adds up
    // until it passes the threshold and is written.
    if (!SamePosition(position, entity->position()->Value())) entity->ReplacePosition(position);
  }
}

FollowObjSystem::FollowObjSystem(Contexts& contexts)
    : group_(contexts.game->GetGroup(AllOf(GameMatcher::ChildPosition(), GameMatcher::Position())
                                         .NoneOf(GameMatcher::FullDestroy(), GameMatcher::FullDisable()))) {}

// The offset is added along the world axes, without the parent's rotation: a parent at (10, 0, 5)
// with offset (0, 2, 0) puts the child at (10, 2, 5).
void FollowObjSystem::Execute() {
  for (GameEntity* parent : group_.GetEntities()) {
    const Vector3 origin = parent->position()->Value();
    for (const auto& handle : *parent->childPosition()->entities) {
      GameEntity* child = handle.get();
      // The list holds handles, so a child that has ended comes back as null and is passed over.
      if (!child || !child->hasPosition() || !child->hasFollowObj()) continue;
      child->mutablePosition()->Value(origin + child->followObj()->offset);
    }
  }
}

// SelfSyncPos entities are left out because their data flows the other way, from the object's
// transform to the entity.
PositionSystem::PositionSystem(Contexts& contexts)
    : group_(contexts.game->GetGroup(AllOf(GameMatcher::Position(), GameMatcher::View())
                                         .NoneOf(GameMatcher::FullDisable(), GameMatcher::SelfSyncPos()))) {}

void PositionSystem::Execute() {
  for (GameEntity* entity : group_.GetEntities())
    if (IView* view = entity->view()->view) view->Position(entity->position()->Value());
}

CleanCollisionsSystem::CleanCollisionsSystem(Contexts& contexts)
    : group_(contexts.game->GetGroup(GameMatcher::TriggerCollision())) {}

void CleanCollisionsSystem::Cleanup() {
  // Works from a copy in buffer_, since removing the component takes the entity out of the group
  // being walked.
  for (GameEntity* entity : group_.GetEntities(buffer_)) entity->RemoveTriggerCollision();
}
