#pragma once

#include "platform/core/Math.h"
#include "platform/engine/Behaviour.h"

// Keeps its object only when it faces along vectorDir (perpendicular counts as not facing).
class DirectionActivator final : public quarnel::Behaviour {
 public:
  quarnel::Vector3 vectorDir{1, 0, 0};

 protected:
  void Start() override;
};
