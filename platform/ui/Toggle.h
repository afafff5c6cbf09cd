#pragma once

#include "platform/ui/Listeners.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/Selectable.h"

namespace quarnel::ui {

class Graphic;
class ToggleGroup;

// An on/off control. onValueChanged runs only when the value changes. In a group, switching one on
// switches the others off (each notifying with false, or none of them for a silent set). Setting a
// toggle off from code is always allowed, so a group may end with all toggles off; a click only
// switches an on toggle off when its group allows that.
class Toggle final : public Selectable, public IPointerClickHandler {
 public:
  Toggle();
  ~Toggle() override;

  bool isOn() const { return isOn_; }
  void SetIsOn(bool on) { Set(on, true); }
  void SetIsOnWithoutNotify(bool on) { Set(on, false); }
  Listeners<bool>& onValueChanged() { return onValueChanged_; }

  // Not owned; null once the group is destroyed (enabled or not, its toggles forget it).
  ToggleGroup* group() const { return group_; }
  void SetGroup(ToggleGroup* group);
  // Shown while the toggle is on (the check mark); not owned.
  Graphic* graphic() const { return graphic_; }
  void SetGraphic(Graphic* graphic);

  void Click();
  void OnPointerClick(const PointerEventData& data) override;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend void RegisterUiTypes();
  friend class ToggleGroup;
  void Set(bool on, bool notify);
  void ShowGraphic();
  // Called by a group that goes: every toggle still pointing at it, enabled or not, forgets it.
  static void ForgetGroup(const ToggleGroup* group);

  bool isOn_ = false;
  ToggleGroup* group_ = nullptr;
  Graphic* graphic_ = nullptr;
  bool registered_ = false;  // in group_'s list
  Listeners<bool> onValueChanged_;
};

}  // namespace quarnel::ui
