/*
 * Fills one view of the opening window with a label, a picture and a background colour chosen by
 * type, skipping any part that isn't set.
 */
#include "meta/chests/GUIChestItem.h"

#include "meta/inventory/Sprites.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"

void GUIChestItem::SetItem(const std::string& text, const std::string& img, int type, int addValue) {
  if (image) {
    image->SetSprite(LoadSprite(object().engine(), img));
    // Without a picture the icon would show as a plain square.
    image->object().SetActive(image->sprite() != nullptr);
  }
  if (productName) productName->SetText(text);
  if (!background) return;
  // A weapon rarity outside colorsRarity keeps the previous colour: with three colours, rarity 3
  // changes nothing.
  if (type == Coins) {
    background->SetColor(moneyColor);
  } else if (type == Crystals) {
    background->SetColor(premColor);
  } else if (type == Weapon && addValue >= 0 && addValue < static_cast<int>(colorsRarity.size())) {
    background->SetColor(colorsRarity[static_cast<std::size_t>(addValue)]);
  }
}
