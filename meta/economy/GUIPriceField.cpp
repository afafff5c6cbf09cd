/*
 * Switches the parts of a price view to match one price, in three cases: video, amount or free.
 */
#include "meta/economy/GUIPriceField.h"

#include "platform/engine/SceneObject.h"
#include "platform/locale/Localization.h"
#include "platform/ui/Label.h"

void GUIPriceField::SetPrice(const ShopPrice& price) {
  const int currency = static_cast<int>(price.currency);
  for (std::size_t i = 0; i < spriteTypes.size(); ++i)
    if (spriteTypes[i]) spriteTypes[i]->SetActive(static_cast<int>(i) == currency);
  const bool ads = price.currency == EShopCurrency::Ads;
  if (txt) txt->object().SetActive(!ads);
  if (wathVideoObj) wathVideoObj->SetActive(ads);
  if (ads) return;
  if (!price.value.empty() && price.value != "0") {
    if (txt) txt->SetText(price.value);
    return;
  }
  // A free price still has a currency, so the first loop may have shown its icon; it is hidden
  // again here.
  for (quarnel::SceneObject* icon : spriteTypes)
    if (icon) icon->SetActive(false);
  if (txt) txt->SetText(quarnel::locale::Localization::Shared().Text("FREE"));
}
