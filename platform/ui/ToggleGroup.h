#pragma once

#include <vector>

#include "platform/engine/Behaviour.h"

namespace quarnel::ui {

class Toggle;

// At most one of its enabled toggles is on.
class ToggleGroup final : public Behaviour {
 public:
  ~ToggleGroup() override;

  // Whether a click may switch the on toggle off.
  bool allowSwitchOff() const { return allowSwitchOff_; }
  void SetAllowSwitchOff(bool on) { allowSwitchOff_ = on; }

  bool AnyTogglesOn() const;
  void SetAllTogglesOff(bool notify = true);
  const std::vector<Toggle*>& toggles() const { return toggles_; }

 private:
  friend void RegisterUiTypes();
  friend class Toggle;
  void Add(Toggle* toggle);
  void Remove(Toggle* toggle);
  // Switches every other toggle off.
  void ToggleOn(Toggle* on, bool notify);

  bool allowSwitchOff_ = false;
  std::vector<Toggle*> toggles_;
};

}  // namespace quarnel::ui
