#pragma once

#include "platform/core/Math.h"
#include "platform/ecs/IComponent.h"

// The object's rotation when it was bound.
struct RotationComponent : quarnel::ecs::IComponent {
  quarnel::Quaternion Value() const { return value_; }
  void Value(quarnel::Quaternion value) { value_ = value; }

 private:
  quarnel::Quaternion value_;
};
