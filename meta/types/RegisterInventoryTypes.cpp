/*
 * Registers the inventory, weapon, craft and chest interface types with the global type registry.
 * Each entry ties a type name to a C++ class and its field names to pointers to members, with Base
 * naming a parent type where there is one. The compiler checks the member pointers but not the
 * strings, so a renamed member stops the build while a mistyped string does not.
 * RegisterWindowTypes has to run first, because it covers the crossmenu windows that serve as base
 * here.
 */
#include "meta/types/MetaTypeGroups.h"

#include "meta/chests/GUIChestInfo.h"
#include "meta/chests/GUIChestItem.h"
#include "meta/chests/GUIChestModel.h"
#include "meta/chests/GUIChestOpenWindow.h"
#include "meta/craft/GUICraft.h"
#include "meta/economy/GUIPriceField.h"
#include "meta/inventory/GUIInventory.h"
#include "meta/inventory/GUIInventoryList.h"
#include "meta/inventory/GUIWeaponStats.h"
#include "meta/menu/GUIStatField.h"
#include "platform/anim/Animator.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/LocalizedLabel.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"
#include "runtime/core/SceneInterfaces.h"

void RegisterInventoryTypes() {
  auto& types = quarnel::TypeRegistry::global();
  // The members are named directly, so those with a leading underscore must be accessible to this
  // function too.
  types.Register<GUIInventoryObj>("GUIInventoryObj")
      .Field("_backGround", &GUIInventoryObj::_backGround)
      .Field("_colors", &GUIInventoryObj::_colors)
      .Field("_image", &GUIInventoryObj::_image)
      .Field("_weaponName", &GUIInventoryObj::_weaponName)
      .Field("toggle", &GUIInventoryObj::toggle);
  types.Register<GUIInventoryList>("GUIInventoryList")
      .Field("prototypes", &GUIInventoryList::prototypes)
      .Field("toggleGroup", &GUIInventoryList::toggleGroup)
      .Field("_visualChoose", &GUIInventoryList::_visualChoose);
  // _weaponDescription and _descriptionField are two separate members: exchanging their strings
  // would still compile and bind each name to the other member.
  types.Register<GUIWeaponStats>("GUIWeaponStats")
      .Field("_btnEquip", &GUIWeaponStats::_btnEquip)
      .Field("_highlight", &GUIWeaponStats::_highlight)
      .Field("_previewImage", &GUIWeaponStats::_previewImage)
      .Field("_rarities", &GUIWeaponStats::_rarities)
      .Field("_weaponDamage", &GUIWeaponStats::_weaponDamage)
      .Field("_weaponFireRate", &GUIWeaponStats::_weaponFireRate)
      .Field("_weaponCritChance", &GUIWeaponStats::_weaponCritChance)
      .Field("_weaponCritDamage", &GUIWeaponStats::_weaponCritDamage)
      .Field("_weaponLvl", &GUIWeaponStats::_weaponLvl)
      .Field("_weaponName", &GUIWeaponStats::_weaponName)
      .Field("_weaponDescription", &GUIWeaponStats::_weaponDescription)
      .Field("_descriptionField", &GUIWeaponStats::_descriptionField);
  // Base takes the parent as a C++ type, not as a string, and GUICrossmenuWindow's own
  // registration must come earlier.
  types.Register<GUIInventory>("GUIInventory")
      .Base<GUICrossmenuWindow>()
      .Field("list", &GUIInventory::list)
      .Field("weaponStats", &GUIInventory::weaponStats);
  // weaponStats is also a field of GUIInventory; each is bound to the member of its own class. The
  // string meaList is spelled as the member is, and respelling one does not change the other.
  types.Register<GUICraft>("GUICraft")
      .Base<GUICrossmenuWindow>()
      .Field("upgradeBtn", &GUICraft::upgradeBtn)
      .Field("mealBtn", &GUICraft::mealBtn)
      .Field("autoFillButton", &GUICraft::autoFillButton)
      .Field("cancelButton", &GUICraft::cancelButton)
      .Field("upgradeTip", &GUICraft::upgradeTip)
      .Field("priceText", &GUICraft::priceText)
      .Field("weaponStats", &GUICraft::weaponStats)
      .Field("weaponsList", &GUICraft::weaponsList)
      .Field("meaList", &GUICraft::meaList)
      .Field("exp", &GUICraft::exp);
  types.Register<GUIChestItem>("GUIChestItem")
      .Field("productName", &GUIChestItem::productName)
      .Field("image", &GUIChestItem::image)
      .Field("background", &GUIChestItem::background)
      .Field("childPos", &GUIChestItem::childPos)
      .Field("colorsRarity", &GUIChestItem::colorsRarity)
      .Field("moneyColor", &GUIChestItem::moneyColor)
      .Field("premColor", &GUIChestItem::premColor);
  types.Register<GUIChestOpenWindow>("GUIChestOpenWindow")
      .Base<GUICrossmenuWindow>()
      .Field("items", &GUIChestOpenWindow::items)
      .Field("childPos", &GUIChestOpenWindow::childPos)
      .Field("chests", &GUIChestOpenWindow::chests);
  // Unlike the chest windows around it, this entry names no parent type.
  types.Register<GUIChestModel>("GUIChestModel")
      .Field("closedLid", &GUIChestModel::closedLid)
      .Field("openLid", &GUIChestModel::openLid);
  types.Register<GUIChestInfo>("GUIChestInfo")
      .Base<GUICrossmenuWindow>()
      .Field("img", &GUIChestInfo::img)
      .Field("coinsText", &GUIChestInfo::coinsText)
      .Field("weaponsText", &GUIChestInfo::weaponsText)
      .Field("chanceCommonTxt", &GUIChestInfo::chanceCommonTxt)
      .Field("chanceRareTxt", &GUIChestInfo::chanceRareTxt)
      .Field("chanceLegendaryTxt", &GUIChestInfo::chanceLegendaryTxt);
  // A member added to the class is not registered until a Field call joins its chain, which has to
  // go before the closing semicolon.
  types.Register<GUIChestInfoButton>("GUIChestInfoButton")
      .Field("btn", &GUIChestInfoButton::btn)
      .Field("window", &GUIChestInfoButton::window)
      .Field("chest", &GUIChestInfoButton::chest);
}
