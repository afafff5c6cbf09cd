/*
 * Keeps the list of enabled toggles and switches the others off when one goes on. Toggles add and
 * remove themselves and call ToggleOn from Set; switching off does not call back into the group,
 * so this does not recurse.
 */
#include "platform/ui/ToggleGroup.h"

#include <algorithm>

#include "platform/ui/Toggle.h"

namespace quarnel::ui {

ToggleGroup::~ToggleGroup() {
  Toggle::ForgetGroup(this);
}

bool ToggleGroup::AnyTogglesOn() const {
  return std::any_of(toggles_.begin(), toggles_.end(), [](const Toggle* t) { return t->isOn(); });
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
  // A copy: listeners may change the group.
  const std::vector<Toggle*> members = toggles_;
  for (Toggle* t : members) t->Set(false, notify);
}

void ToggleGroup::Add(Toggle* toggle) {
  if (std::find(toggles_.begin(), toggles_.end(), toggle) == toggles_.end()) toggles_.push_back(toggle);
}

void ToggleGroup::Remove(Toggle* toggle) {
  std::erase(toggles_, toggle);
}

void ToggleGroup::ToggleOn(Toggle* on, bool notify) {
  // Copied because Set runs listeners that may add or remove members during the loop.
  const std::vector<Toggle*> members = toggles_;
  for (Toggle* t : members)
    if (t != on && t->isOn()) t->Set(false, notify);
}

}  // namespace quarnel::ui
