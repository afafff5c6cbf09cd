/*
 * Registers the settings controls, the settings window, its opener button and the cloud-save
 * dialog with the global type registry. Each type and field is paired with a name given as a plain
 * string, so renaming a C++ member does not rename its registered field; a change to either has to
 * consider the other.
 */
#include "meta/settings/SettingsTypes.h"

#include "meta/cloud/GUICloudSave.h"
#include "meta/settings/GUIOpenWindowButton.h"
#include "meta/settings/GUISettingsObj.h"
#include "meta/settings/GUISettingsWindow.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Toggle.h"

void RegisterSettingsTypes() {
  auto& types = quarnel::TypeRegistry::global();
  // OnValueChanged is not among the registered fields: GUISettingsWindow::Initialize assigns it in
  // code, here and for the multiple-choice control.
  types.Register<GUISettingsObj>("GUISettingsObj").Field("toggle", &GUISettingsObj::toggle);
  types.Register<GUISettingsMultipleObjs>("GUISettingsMultipleObjs")
      .Field("toggles", &GUISettingsMultipleObjs::toggles);
  // Only the window's own members are listed. Its base, GUICrossmenuWindow, is named but not
  // registered in this function.
  types.Register<GUISettingsWindow>("GUISettingsWindow")
      .Base<GUICrossmenuWindow>()
      .Field("musicSettings", &GUISettingsWindow::musicSettings)
      .Field("soundSettings", &GUISettingsWindow::soundSettings)
      .Field("controllsSettings", &GUISettingsWindow::controllsSettings)
      .Field("policyBtn", &GUISettingsWindow::policyBtn)
      .Field("languageButton", &GUISettingsWindow::languageButton);
  types.Register<GUIOpenWindowButton>("GUIOpenWindowButton")
      .Field("btn", &GUIOpenWindowButton::btn)
      .Field("window", &GUIOpenWindowButton::window);
  types.Register<GUICloudSave>("GUICloudSave")
      .Base<GUICrossmenuWindow>()
      .Field("goldTxt", &GUICloudSave::goldTxt)
      .Field("premTxt", &GUICloudSave::premTxt)
      .Field("levelTxt", &GUICloudSave::levelTxt)
      .Field("yesBtn", &GUICloudSave::yesBtn)
      .Field("noBtn", &GUICloudSave::noBtn);
}
