#pragma once

#include "platform/core/Math.h"
#include "platform/engine/Behaviour.h"

// A source an entity's Position is copied from every pass.
class ISyncPos {
 public:
  virtual ~ISyncPos() = default;
  virtual quarnel::Vector3 Position() const = 0;
};

// An object part that stops its effect and tells how long (seconds) its object must stay on, so the
// effect can fade out; called when the entity gets Disable.
class IDelayDisable {
 public:
  virtual ~IDelayDisable() = default;
  virtual float Disable() = 0;
};

// A behaviour with one switch, handed around by composers and windows.
class IActive : public quarnel::Behaviour {
 public:
  virtual bool Active() const = 0;
  virtual void Active(bool value) = 0;
};
