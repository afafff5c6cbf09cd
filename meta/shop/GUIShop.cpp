/*
 * Builds the shop page from the stock and reports purchases. UpdatePacks hands each pack to its
 * view, which clears its item views and fills one per item; the item view looks up name, picture
 * and colour by purchase type. A click travels the other way: the button calls the pack's buyItem,
 * which GUIShop turns into a "Buy" event with the shop id. Nothing is bought or marked as sold
 * here.
 */
#include "meta/shop/GUIShop.h"

#include <memory>
#include <string>

#include "combat/config/SCRWeapons.h"
#include "data/generated/Ui/Ui.h"
#include "meta/chests/SCRChests.h"
#include "meta/economy/EBuyType.h"
#include "meta/economy/GUIPriceField.h"
#include "meta/inventory/Sprites.h"
#include "meta/shop/SCRShopConfig.h"
#include "meta/widgets/FreeObject.h"
#include "platform/core/Error.h"
#include "platform/engine/SceneObject.h"
#include "platform/locale/Localization.h"
#include "platform/locale/NumberFormat.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"

namespace {
// What an item view needs whatever the purchase type; the colour is white unless a type sets one.
struct Look {
  std::string name;
  std::string sprite;
  quarnel::Color color{1, 1, 1, 1};
};

std::string Localised(const std::string& key) {
  return quarnel::locale::Localization::Shared().Text(key);
}

Look PackLook(const SCRShopConfig::Pack& pack, const char* currencyKey, quarnel::Color color) {
  return {quarnel::locale::Format("{0} {1}", {pack.count, Localised(currencyKey)}), pack.sprite, color};
}

Look LookOf(const ShopItem& item) {
  const SCRShopConfig& config = SCRShopConfig::Instance();
  // For gold, loot boxes and crystals idObj is a list position. A negative id becomes a huge
  // unsigned number, which at() rejects with an exception.
  const auto index = static_cast<std::size_t>(item.idObj);
  switch (static_cast<EBuyType>(item.type)) {
    case EBuyType::Weapon: {
      const SCRWeapon* weapon = SCRWeapons::Instance().Weapon(item.idObj, -1);
      return {Localised(weapon->gunName), weapon->spriteImg,
              config.rareColors.at(static_cast<std::size_t>(weapon->rarity))};
    }
    case EBuyType::Gold:
      return PackLook(config.moneys.at(index), "Coins", config.moneyColor);
    case EBuyType::LootBox: {
      const SCRChests::Chest& chest = SCRChests::Instance().chests.at(index);
      Look look{Localised(chest.nameChest), chest.img};
      // The colour list may be shorter than the chest list: with three colours, chest 3 keeps the
      // default white.
      if (index < config.chestColors.size()) look.color = config.chestColors[index];
      return look;
    }
    case EBuyType::Prem:
      return PackLook(config.prems.at(index), "Crystals", config.crystalColor);
    default:
      throw quarnel::Error("the shop has no view for purchase type " + std::to_string(item.type));
  }
}
}  // namespace

void GUIShopItem::Show(const ShopItem& item) {
  if (price) price->SetPrice(item.price);
  if (purchasedField) purchasedField->SetActive(item.purchased);
  const Look look = LookOf(item);
  if (txtName) {
    txtName->SetText(look.name);
    txtName->SetColor(look.color);
  }
  for (quarnel::ui::Image* highlight : highlights)
    if (highlight) highlight->SetColor(look.color);
  if (img) {
    // Without a picture the image would show as a blank square.
    const auto* sprite = LoadSprite(object().engine(), look.sprite);
    img->SetSprite(sprite);
    // Set both ways, so a view hidden for lack of a picture comes back when it is reused for an
    // item that has one.
    img->object().SetActive(sprite != nullptr);
    const bool weapon = item.type == static_cast<int>(EBuyType::Weapon);
    // Written for other types too, because a reused view may still be tilted from a weapon.
    img->transform().SetLocalEulerAngles({0, 0, weapon ? WeaponTilt : 0.0f});
  }
}

void GUIShopPack::InitShopPack(const ShopPack& pack) {
  for (GUIShopItem* view : items) {
    if (!view) continue;
    // Without this a reused view would keep its old handler, and one click would also buy the item
    // it showed before.
    if (view->btnBuy) view->btnBuy->onClick().RemoveAll();
    // Hiding the views makes them free for GetFreeObject in the loop below, so this pass has to
    // finish first.
    view->object().SetActive(false);
  }
  // A pack without a list stays blank, as its views are already hidden.
  if (!pack.items) return;
  for (const ShopItem& item : *pack.items) {
    // With three views and five items, two copies of the first view are added.
    GUIShopItem* view = GetFreeObject(items, true);
    if (!view) throw quarnel::Error("a shop pack view has no item view to show its items with");
    view->Show(item);
    // The shop id is copied into the handler, as the item reference is not valid beyond this loop.
    if (view->btnBuy)
      view->btnBuy->onClick().Add([this, shopId = item.shopId] {
        if (buyItem) buyItem(shopId);
      });
  }
}

void GUIShop::Initialize() {
  // Starts with an empty list rather than a null pointer, before any stock is known.
  mainEntity()->AddGUIShop(this, std::make_shared<std::vector<ShopPack>>());
  for (GUIShopPack* pack : packViews)
    if (pack) pack->buyItem = [this](int shopId) { OnBuyItem(shopId); };
}

void GUIShop::UpdatePacks(const std::vector<ShopPack>& packs) {
  // Checked before any view is touched, so a scene with too few views fails without a half-built
  // page.
  if (packViews.size() < packs.size())
    throw quarnel::Error("the shop window has " + std::to_string(packViews.size()) + " pack views for " +
                         std::to_string(packs.size()) + " packs");
  // A null view still takes up its index: if view 1 is null, pack 1 is not shown and pack 2 still
  // goes to view 2.
  for (std::size_t i = 0; i < packs.size(); ++i)
    if (packViews[i]) packViews[i]->InitShopPack(packs[i]);
}

void GUIShop::OnBuyItem(int shopId) {
  SetButtonEvent("Buy", shopId);
}
