#pragma once

#include "platform/ui/Listeners.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/Selectable.h"

namespace quarnel::ui {

// A clickable control: its onClick listeners run on a click while it is interactable.
class Button final : public Selectable, public IPointerClickHandler {
 public:
  Listeners<>& onClick() { return onClick_; }

  // A click as the player makes it: nothing happens unless the button is interactable.
  void Click();
  void OnPointerClick(const PointerEventData& data) override;

 private:
  Listeners<> onClick_;
};

}  // namespace quarnel::ui
