#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/physics/TriggerReceiver.h"

// The booster pickup: the first collider to enter its trigger opens an offer; the pickup then switches its
// own object off, so it works once. Its object's layer ("PlayerInteractible") lets only the player in.
class BoosterTrigger final : public quarnel::Behaviour, public quarnel::physics::TriggerReceiver {
 public:
  void OnTriggerEnter(quarnel::physics::Collider& other) override;
};

// Registers BoosterTrigger with the type registry (idempotent).
void RegisterBoosterTypes();
