#pragma once

#include "meta/windows/GUICrossmenuWindow.h"

class GUISettingsObj;
class GUISettingsMultipleObjs;

namespace quarnel::ui {
class Button;
}

// Music, sound, the stick mode and the language; the pause window extends it. Its entity is made once,
// at the first start.
class GUISettingsWindow : public GUICrossmenuWindow {
 public:
  // Sets the three toggles from the entity's values, without notifying.
  void ShowValues(int music, int sound, int controlls);

  GUISettingsObj* musicSettings = nullptr;
  GUISettingsObj* soundSettings = nullptr;
  GUISettingsMultipleObjs* controllsSettings = nullptr;
  // Send "Policy" and "Language" (the next language of the table).
  quarnel::ui::Button* policyBtn = nullptr;
  quarnel::ui::Button* languageButton = nullptr;

 protected:
  void Initialize() override;
};
