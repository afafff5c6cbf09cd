#include "runtime/transform/ChildParentExtensions.h"

#include "data/Contexts.h"

void ChildParentExtensions::SetParentPositions(GameEntity* child, GameEntity* parent,
                                               quarnel::Vector3 offset) {
  if (child->hasFollowObj())
    child->ReplaceFollowObj(child->followObj()->parentObj, parent, offset);
  else
    child->AddFollowObj({}, parent, offset);
}
