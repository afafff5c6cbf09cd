#pragma once

#include "platform/core/Math.h"

// A record whose one member is a read-write 3D vector.
class IVectorValue {
 public:
  virtual quarnel::Vector3 Value() const = 0;
  virtual void Value(quarnel::Vector3 value) = 0;

 protected:
  ~IVectorValue() = default;
};
