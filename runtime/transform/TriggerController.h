#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/physics/TriggerReceiver.h"

// Records the colliders entering its object's trigger on the object's linked Game entity.
class TriggerController final : public quarnel::Behaviour, public quarnel::physics::TriggerReceiver {
 public:
  void OnTriggerEnter(quarnel::physics::Collider& other) override;
};
