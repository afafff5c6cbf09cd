#pragma once

#include "platform/engine/Behaviour.h"

class GameEntity;

// A part of a bindable object that adds to the bound entity the components the object stands for. Runs at
// every binding, so it must be repeatable and reset the object's own state.
class EntityComposer : public quarnel::Behaviour {
 public:
  virtual void InitComposer(GameEntity* entity) = 0;
  // When the bound entity is destroyed, or the object itself.
  virtual void DestroyComposer(GameEntity* /*entity*/) {}
};
