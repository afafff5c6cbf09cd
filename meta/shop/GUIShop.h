#pragma once

#include <functional>
#include <vector>

#include "data/values/ShopValues.h"
#include "meta/windows/GUICrossmenuWindow.h"
#include "platform/engine/Behaviour.h"

class GUIPriceField;
namespace quarnel {
class SceneObject;
}
namespace quarnel::ui {
class Button;
class Image;
class Label;
}  // namespace quarnel::ui

// One item view of a shop pack.
class GUIShopItem final : public quarnel::Behaviour {
 public:
  // Weapons lean at this angle (degrees about the view's depth axis); everything else stands upright.
  static constexpr float WeaponTilt = 25;

  // Shows the item: price, sold-out mark, name, picture and colour of its type.
  void Show(const ShopItem& item);

  GUIPriceField* price = nullptr;
  quarnel::ui::Image* img = nullptr;
  quarnel::ui::Label* txtName = nullptr;
  quarnel::ui::Label* count = nullptr;  // not written
  quarnel::SceneObject* purchasedField = nullptr;
  std::vector<quarnel::ui::Image*> highlights;
  quarnel::ui::Button* btnBuy = nullptr;
};

// A pack view: its item views are reused from build to build, and copies of the first are added when a
// pack holds more items than there are views.
class GUIShopPack final : public quarnel::Behaviour {
 public:
  // Hides every item view and drops its buy handler, then shows one view per item; a buy button calls
  // buyItem with the item's shop id.
  void InitShopPack(const ShopPack& pack);

  std::vector<GUIShopItem*> items;
  std::function<void(int shopId)> buyItem;
};

// The shop page: six pack views built anew on every showing and on every change of the stock.
class GUIShop final : public GUICrossmenuWindow {
 public:
  GUIShop() : GUICrossmenuWindow(true) {}

  // Pack view i shows pack i. Fewer views than packs is a scene fault.
  void UpdatePacks(const std::vector<ShopPack>& packs);
  // Sends "Buy" with the shop id.
  void OnBuyItem(int shopId);

  std::vector<GUIShopPack*> packViews;

 protected:
  void Initialize() override;
};
