#pragma once

#include "runtime/core/EntityComposer.h"

class Electric;

// Hands the view's lightning line to its entity, for the line-follow system.
class ElectricComposer final : public EntityComposer {
 public:
  Electric* electric = nullptr;
  void InitComposer(GameEntity* entity) override;
};
