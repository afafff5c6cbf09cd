#pragma once

#include "platform/engine/Behaviour.h"

// A behaviour with an on/off state that may take time to show (tooltips, upgrade panels, badges).
class IActive : public quarnel::Behaviour {
 public:
  virtual bool Active() const = 0;
  virtual void Active(bool value) = 0;
};
