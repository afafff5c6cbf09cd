/*
 * Holds an on/off state, shows it through a graphic and coordinates it with an optional group.
 * Clicks and code both change the state through Set, which updates the graphic, then the group,
 * then the listeners. registered_ tracks membership in the group's list, which lasts only while
 * the toggle is enabled, whereas group_ stays set when it is disabled.
 */
#include "platform/ui/Toggle.h"

#include <algorithm>
#include <vector>

#include "platform/ui/Graphic.h"
#include "platform/ui/ToggleGroup.h"

namespace quarnel::ui {
namespace {

// Every live toggle, so that a group that goes reaches the disabled ones too (they are not in its list).
std::vector<Toggle*>& LiveToggles() {
  static std::vector<Toggle*> toggles;
  return toggles;
}

}  // namespace

Toggle::Toggle() {
  LiveToggles().push_back(this);
}

Toggle::~Toggle() {
  if (registered_ && group_) group_->Remove(this);
  std::vector<Toggle*>& live = LiveToggles();
  live.erase(std::find(live.begin(), live.end(), this));
}

void Toggle::ForgetGroup(const ToggleGroup* group) {
  for (Toggle* toggle : LiveToggles()) {
    if (toggle->group_ != group) continue;
    // With the pointer cleared, a later disable or destruction does not call Remove on a group
    // that is gone.
    toggle->group_ = nullptr;
    toggle->registered_ = false;
  }
}

void Toggle::Awake() {
  ShowGraphic();
}

void Toggle::OnEnable() {
  if (group_ && !registered_) {
    group_->Add(this);
    registered_ = true;
  }
}

void Toggle::OnDisable() {
  if (group_ && registered_) group_->Remove(this);
  registered_ = false;
}

void Toggle::SetGroup(ToggleGroup* group) {
  if (group == group_) return;
  if (group_ && registered_) group_->Remove(this);
  registered_ = false;
  group_ = group;
  if (group_ && isActiveAndEnabled()) {
    group_->Add(this);
    registered_ = true;
    // A toggle that joins while on takes over: the members already on are switched off and notify.
    if (isOn_) group_->ToggleOn(this, true);
  }
}

void Toggle::SetGraphic(Graphic* graphic) {
  graphic_ = graphic;
  ShowGraphic();
}

void Toggle::Set(bool on, bool notify) {
  if (on == isOn_) return;
  // Stored before anyone is told, so a listener setting the same value again returns at the check
  // above.
  isOn_ = on;
  ShowGraphic();
  if (on && group_ && registered_) group_->ToggleOn(this, notify);
  if (notify) onValueChanged_.Invoke(on);
}

void Toggle::ShowGraphic() {
  if (graphic_) graphic_->SetEnabled(isOn_);
}

void Toggle::Click() {
  if (!IsInteractable()) return;
  if (isOn_ && group_ && registered_ && !group_->allowSwitchOff()) return;
  SetIsOn(!isOn_);
}

void Toggle::OnPointerClick(const PointerEventData&) {
  Click();
}

}  // namespace quarnel::ui
