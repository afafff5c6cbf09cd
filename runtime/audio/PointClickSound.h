#pragma once

#include <string>

#include "platform/engine/Behaviour.h"
#include "platform/ui/PointerEvents.h"

// Plays a sound on every pointer click on its interface element.
class PointClickSound final : public quarnel::Behaviour, public quarnel::ui::IPointerClickHandler {
 public:
  std::string clickSound = "Click";

  void OnPointerClick(const quarnel::ui::PointerEventData& data) override;
};
