#pragma once

#include <functional>
#include <vector>

#include "platform/engine/Behaviour.h"

namespace quarnel::ui {
class Toggle;
}

// One on/off setting: a change of the toggle calls OnValueChanged with 1 for on and 0 for off.
class GUISettingsObj final : public quarnel::Behaviour {
 public:
  // On when v > 0, else off, without notifying.
  void SetCurrentValue(int v);

  quarnel::ui::Toggle* toggle = nullptr;
  std::function<void(int)> OnValueChanged;

 protected:
  void Awake() override;
};

// One toggle per option (a group): switching toggle i on calls OnValueChanged with i; switching off calls
// nothing.
class GUISettingsMultipleObjs final : public quarnel::Behaviour {
 public:
  // Toggle v on and the others off, without notifying; a v without a toggle leaves them as they are.
  void SetCurrentValue(int v);

  std::vector<quarnel::ui::Toggle*> toggles;
  std::function<void(int)> OnValueChanged;

 protected:
  void Awake() override;
};
