/*
 * Shows the coin range, weapon range and rarity chances of one chest kind. A button calls
 * OpenChest, which remembers the kind; Initialize writes it into the entity's component, and
 * ChestInfoInit answers that component by calling InitChest with the configured figures.
 */
#include "meta/chests/GUIChestInfo.h"

#include "data/generated/Ui/Ui.h"
#include "data/generated/components/UiComponents.h"
#include "meta/chests/SCRChests.h"
#include "meta/inventory/Sprites.h"
#include "platform/engine/SceneObject.h"
#include "platform/locale/Localization.h"
#include "platform/locale/NumberFormat.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"

namespace {
std::string Range(int min, int max, const char* key) {
  return quarnel::locale::Format("{0} - {1} {2}",
                                 {min, max, quarnel::locale::Localization::Shared().Text(key)});
}

// The fraction is scaled here: 0.125 becomes 12.5 and is shown with two decimals.
void SetChance(quarnel::ui::Label* label, float chance) {
  if (label) label->SetText(quarnel::locale::Format("{0:n2}%", {chance * 100}));
}
}  // namespace

void GUIChestInfo::OpenChest(int chest) {
  // Stored before Open, because Initialize reads it when it fills a new entity.
  _chestInfo = chest;
  Open();
  // Shown already (or still hiding): the entity stays, so it is told the new kind.
  UiEntity* entity = mainEntity();
  // An entity that already carries this kind is left alone, so the window isn't filled a second
  // time for the same chest.
  if (entity && entity->hasGUIChestInfo() && entity->gUIChestInfo()->chest != chest)
    entity->ReplaceGUIChestInfo(this, chest);
}

void GUIChestInfo::Initialize() {
  mainEntity()->AddGUIChestInfo(this, _chestInfo);
}

void GUIChestInfo::InitChest(int chest, int minMoney, int maxMoney, int minWeapon, int maxWeapon,
                             float chanceCommon, float chanceRare, float chanceLegendary) {
  if (coinsText) coinsText->SetText(Range(minMoney, maxMoney, "Coins"));
  if (weaponsText) weaponsText->SetText(Range(minWeapon, maxWeapon, "Weapons"));
  SetChance(chanceCommonTxt, chanceCommon);
  SetChance(chanceRareTxt, chanceRare);
  SetChance(chanceLegendaryTxt, chanceLegendary);
  if (img) img->SetSprite(LoadSprite(object().engine(), SCRChests::Instance().At(chest).img));
}

void GUIChestInfoButton::Start() {
  if (btn)
    btn->onClick().Add([this] {
      // Both the window and the kind are read at the click, so values set after Start still count.
      if (window) window->OpenChest(chest);
    });
}
