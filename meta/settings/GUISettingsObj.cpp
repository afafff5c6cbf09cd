/*
 * Translates between toggles and integer setting values in both directions. Stored values are
 * shown without notifying, so displaying a setting is not reported back as a change.
 */
#include "meta/settings/GUISettingsObj.h"

#include "platform/ui/Toggle.h"

void GUISettingsObj::SetCurrentValue(int v) {
  if (toggle) toggle->SetIsOnWithoutNotify(v > 0);
}

void GUISettingsObj::Awake() {
  if (!toggle) return;
  toggle->onValueChanged().Add([this](bool on) {
    // Looked up at the moment of the change, so the callback may be assigned after Awake.
    if (OnValueChanged) OnValueChanged(on ? 1 : 0);
  });
}

// The others are switched off here too: a group only does it for toggles that are enabled.
void GUISettingsMultipleObjs::SetCurrentValue(int v) {
  // Checked before any toggle is touched: with three toggles, -1 or 3 keeps the present choice
  // instead of switching all of them off.
  if (v < 0 || v >= static_cast<int>(toggles.size()) || !toggles[static_cast<std::size_t>(v)]) return;
  for (std::size_t i = 0; i < toggles.size(); ++i)
    if (toggles[i]) toggles[i]->SetIsOnWithoutNotify(static_cast<int>(i) == v);
}

void GUISettingsMultipleObjs::Awake() {
  for (std::size_t i = 0; i < toggles.size(); ++i) {
    if (!toggles[i]) continue;
    toggles[i]->onValueChanged().Add([this, i](bool on) {
      if (on && OnValueChanged) OnValueChanged(static_cast<int>(i));
    });
  }
}
