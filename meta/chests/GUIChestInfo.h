#pragma once

#include "meta/windows/GUICrossmenuWindow.h"

namespace quarnel::ui {
class Image;
class Label;
}  // namespace quarnel::ui

// What one chest kind holds: its coin and weapon ranges and the base chance of each rarity. A fresh entity
// on every showing.
class GUIChestInfo final : public GUICrossmenuWindow {
 public:
  GUIChestInfo() : GUICrossmenuWindow(true) {}

  // Shows chest kind `chest`.
  void OpenChest(int chest);
  // Chances are fractions of 1, shown as percentages with two decimals.
  void InitChest(int chest, int minMoney, int maxMoney, int minWeapon, int maxWeapon, float chanceCommon,
                 float chanceRare, float chanceLegendary);

  quarnel::ui::Image* img = nullptr;
  quarnel::ui::Label* coinsText = nullptr;
  quarnel::ui::Label* weaponsText = nullptr;
  quarnel::ui::Label* chanceCommonTxt = nullptr;
  quarnel::ui::Label* chanceRareTxt = nullptr;
  quarnel::ui::Label* chanceLegendaryTxt = nullptr;

 protected:
  void Initialize() override;

 private:
  int _chestInfo = 0;
};

// A button of the interface that opens the information window on one chest kind.
class GUIChestInfoButton final : public quarnel::Behaviour {
 public:
  quarnel::ui::Button* btn = nullptr;
  GUIChestInfo* window = nullptr;
  int chest = 0;

 protected:
  void Start() override;
};
