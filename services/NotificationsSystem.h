#pragma once

#include "platform/ecs/Systems.h"

// Sixth in "Global": starts the local notifications (and clears what an earlier run left scheduled).
class NotificationsSystem final : public quarnel::ecs::IInitializeSystem {
 public:
  void Initialize() override;
};
