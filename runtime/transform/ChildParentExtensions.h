#pragma once

#include "platform/core/Math.h"

class GameEntity;

struct ChildParentExtensions {
  // Makes child follow parent at offset, or follow nothing when parent is null. Takes effect when
  // AddChildSystem next runs.
  static void SetParentPositions(GameEntity* child, GameEntity* parent, quarnel::Vector3 offset);
};
