#pragma once

#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/engine/Behaviour.h"

namespace quarnel::ui {
class Image;
class Label;
class RectTransform;
}  // namespace quarnel::ui

// One thing shown by the chest-opening window: an icon, a label and a background coloured by its kind.
class GUIChestItem final : public quarnel::Behaviour {
 public:
  // What SetItem shows; the background colour follows the type.
  enum Type { Coins = 0, Crystals = 1, Weapon = 2 };

  // Icon (a resource path, none when empty) and label; the background is moneyColor for coins, premColor
  // for crystals, colorsRarity[addValue] for a weapon of rarity addValue, and stays as it is otherwise.
  void SetItem(const std::string& text, const std::string& img, int type, int addValue);

  quarnel::ui::Label* productName = nullptr;
  quarnel::ui::Image* image = nullptr;
  quarnel::ui::Image* background = nullptr;
  // The part that flies out of the chest.
  quarnel::ui::RectTransform* childPos = nullptr;
  std::vector<quarnel::Color> colorsRarity;
  quarnel::Color moneyColor;
  quarnel::Color premColor;
};
