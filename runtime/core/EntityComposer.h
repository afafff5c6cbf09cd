#pragma once

#include "platform/engine/Behaviour.h"

class Contexts;
class GameEntity;
struct Services;

// A part of a bindable object that adds to the bound entity the components the object stands for. Runs at
// every binding, so it must be repeatable and reset the object's own state.
class EntityComposer : public quarnel::Behaviour {
 public:
  // What the view runs at every binding: keeps the binding's contexts and services, then composes.
  void Compose(GameEntity* entity, Contexts& contexts, Services& services) {
    contexts_ = &contexts;
    services_ = &services;
    InitComposer(entity);
  }
  virtual void InitComposer(GameEntity* entity) = 0;
  // When the bound entity is destroyed, or the object itself.
  virtual void DestroyComposer(GameEntity* /*entity*/) {}

 protected:
  // The contexts and services of the current binding, for composers that create entities.
  Contexts& contexts() const { return *contexts_; }
  Services& services() const { return *services_; }

 private:
  Contexts* contexts_ = nullptr;
  Services* services_ = nullptr;
};
