#pragma once

#include "platform/engine/Behaviour.h"

// A breakable scene object: it stands in the Game context as an entity with one point of health.
class ExplodedObjectController final : public quarnel::Behaviour {
 public:
  float health = 0, damage = 0, radius = 0;  // authored, not read

 protected:
  void Start() override;
};
