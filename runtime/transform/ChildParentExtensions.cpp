/*
 * Records whom an entity should follow in its FollowObj component, which AddChildSystem acts on
 * later.
 */
#include "runtime/transform/ChildParentExtensions.h"

#include "data/ContextsRoot.h"
#include "data/generated/Game/Game.h"
#include "data/generated/components/GameSceneComponents.h"

void ChildParentExtensions::SetParentPositions(GameEntity* child, GameEntity* parent,
                                               quarnel::Vector3 offset) {
  // The old parentObj is carried over, since AddChildSystem needs it to take the child off that
  // parent's list.
  if (child->hasFollowObj())
    child->ReplaceFollowObj(child->followObj()->parentObj, parent, offset);
  else
    child->AddFollowObj({}, parent, offset);
}
