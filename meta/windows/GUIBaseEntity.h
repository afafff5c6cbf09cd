#pragma once

#include <vector>

#include "data/ContextsRoot.h"
#include "platform/ecs/Entity.h"
#include "platform/engine/Behaviour.h"

// A display element: creates its listener entities when first started and destroys them with its object.
class GUIBaseEntity : public quarnel::Behaviour {
 public:
  using AnyEntity = quarnel::ecs::EntityHandle<quarnel::ecs::Entity>;

  // The contexts of this object's engine.
  Contexts& contexts() const;

 protected:
  // Creates the listener entities and shows the current values.
  virtual std::vector<AnyEntity> InitEntity() = 0;

  void Start() override;
  void OnDestroy() override;

  std::vector<AnyEntity> entity;
};
