/*
 * Forwards each control as a named event with an integer value and displays the values handed back
 * to it. GUISettingsEventSystem applies the events, and GUISettingsInitSystem supplies the values.
 */
#include "meta/settings/GUISettingsWindow.h"

#include "data/generated/Ui/Ui.h"
#include "meta/settings/GUISettingsObj.h"
#include "platform/ui/Button.h"

void GUISettingsWindow::ShowValues(int music, int sound, int controlls) {
  if (controllsSettings) controllsSettings->SetCurrentValue(controlls);
  if (musicSettings) musicSettings->SetCurrentValue(music);
  if (soundSettings) soundSettings->SetCurrentValue(sound);
}

void GUISettingsWindow::Initialize() {
  if (musicSettings) musicSettings->OnValueChanged = [this](int v) { SetButtonEvent("Music", v); };
  if (soundSettings) soundSettings->OnValueChanged = [this](int v) { SetButtonEvent("Sound", v); };
  if (controllsSettings) controllsSettings->OnValueChanged = [this](int v) { SetButtonEvent("Controls", v); };
  if (policyBtn) policyBtn->onClick().Add([this] { SetButtonEvent("Policy", 0); });
  if (languageButton) languageButton->onClick().Add([this] { SetButtonEvent("Language", 0); });
  // The zeros last until GUISettingsInitSystem sees Init on the entity as well; it then overwrites
  // them and calls ShowValues through the window pointer given here.
  mainEntity()->AddGUISettings(this, 0, 0, 0);
}
