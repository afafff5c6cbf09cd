#pragma once

#include "data/components/IVectorValue.h"
#include "platform/core/Math.h"
#include "platform/ecs/IComponent.h"

// The entity's world position, held behind the Value property.
struct PositionComponent final : quarnel::ecs::IComponent, IVectorValue {
  quarnel::Vector3 Value() const override { return value_; }
  void Value(quarnel::Vector3 value) override { value_ = value; }

 private:
  quarnel::Vector3 value_;
};
