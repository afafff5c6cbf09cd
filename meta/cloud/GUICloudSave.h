#pragma once

#include "meta/windows/GUICrossmenuWindow.h"

namespace quarnel::ui {
class Button;
class Label;
}  // namespace quarnel::ui

// The offer of a better cloud copy: its coins, crystals and level, taken or declined. One copy per scene,
// made from the resource "CloudSave" on first use; opening and closing only show and hide it.
class GUICloudSave final : public GUICrossmenuWindow {
 public:
  GUICloudSave() : GUICrossmenuWindow(true) {}
  ~GUICloudSave() override;

  // The live copy, instantiated hidden when there is none; null when the resource is missing.
  static GUICloudSave* Instance();

  void Open() override;
  void Close() override;
  // The copy's coins, crystals and player level, as plain numbers.
  void SetInfo(int money, int prem, int level);

  quarnel::ui::Label* goldTxt = nullptr;
  quarnel::ui::Label* premTxt = nullptr;
  quarnel::ui::Label* levelTxt = nullptr;
  // Send "Decision" 1 (take the copy) and 0 (decline it).
  quarnel::ui::Button* yesBtn = nullptr;
  quarnel::ui::Button* noBtn = nullptr;

 protected:
  void Initialize() override;

 private:
  static inline GUICloudSave* _instance = nullptr;
  bool _buttonsBound = false;
};
