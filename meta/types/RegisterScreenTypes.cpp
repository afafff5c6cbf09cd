/*
 * Describes the daily, level-up, hero and shop interface types to the global type registry. A
 * chain starts with Register, which ties a C++ type to a text name; Base links it to its parent
 * type and Field pairs a text name with a member pointer. The function creates no interface
 * objects and returns nothing, so its whole result is what it leaves in the registry. Lookups that
 * rely on these entries have to come after it.
 */
#include "meta/types/MetaTypeGroups.h"

#include "meta/dailies/DailyWindow.h"
#include "meta/economy/GUIPriceField.h"
#include "meta/hero/HeroWindow.h"
#include "meta/level/LevelUpWindow.h"
#include "meta/shop/GUIShop.h"
#include "meta/widgets/Holders.h"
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

void RegisterScreenTypes() {
  auto& types = quarnel::TypeRegistry::global();
  // The text name and the member pointer are independent arguments, so the compiler does not
  // notice when a name is paired with a different member. Keep the two in step when adding or
  // renaming a field.
  types.Register<DailyObjSlider>("DailyObjSlider")
      .Field("progressSlider", &DailyObjSlider::progressSlider)
      .Field("textProgress", &DailyObjSlider::textProgress)
      .Field("rewardValue", &DailyObjSlider::rewardValue)
      .Field("descriptionTxt", &DailyObjSlider::descriptionTxt)
      .Field("disableValue", &DailyObjSlider::disableValue)
      .Field("btn", &DailyObjSlider::btn)
      .Field("buttonImg", &DailyObjSlider::buttonImg)
      .Field("txtBtn", &DailyObjSlider::txtBtn)
      .Field("takenColor", &DailyObjSlider::takenColor)
      .Field("canTakeColor", &DailyObjSlider::canTakeColor)
      .Field("disabledColor", &DailyObjSlider::disabledColor);
  // The fields that GUICrossmenuWindow and GUIWindowBase register, such as animator and
  // closeButtons, are not repeated here; the Base link is what ties them to this type.
  types.Register<DailyWindow>("DailyWindow")
      .Base<GUICrossmenuWindow>()
      .Field("slider", &DailyWindow::slider)
      .Field("sliderText", &DailyWindow::sliderText)
      .Field("totalText", &DailyWindow::totalText)
      .Field("sliders", &DailyWindow::sliders)
      .Field("handlers", &DailyWindow::handlers);
  // The string has the same spelling as the class, but renaming the class in C++ leaves the string
  // as it is.
  types.Register<GUILvlUpWinow>("GUILvlUpWinow")
      .Base<GUICrossmenuWindow>()
      .Field("texts", &GUILvlUpWinow::texts)
      .Field("toggles", &GUILvlUpWinow::toggles)
      .Field("upgradePanel", &GUILvlUpWinow::upgradePanel)
      .Field("lvlPointsTxt", &GUILvlUpWinow::lvlPointsTxt)
      .Field("selectButton", &GUILvlUpWinow::selectButton);
  // Registered without a Base, unlike the windows around it, so no window fields such as
  // closeButtons are linked to it.
  types.Register<GUIPlayerStatistics>("GUIPlayerStatistics")
      .Field("textName", &GUIPlayerStatistics::textName)
      .Field("health", &GUIPlayerStatistics::health)
      .Field("damage", &GUIPlayerStatistics::damage)
      .Field("damageType", &GUIPlayerStatistics::damageType)
      .Field("weaponType", &GUIPlayerStatistics::weaponType)
      .Field("description", &GUIPlayerStatistics::description);
  types.Register<GUIChooseHero>("GUIChooseHero")
      .Base<GUICrossmenuWindow>()
      .Field("nextBtn", &GUIChooseHero::nextBtn)
      .Field("prevBtn", &GUIChooseHero::prevBtn)
      .Field("chooseBtn", &GUIChooseHero::chooseBtn)
      .Field("buyBtn", &GUIChooseHero::buyBtn)
      .Field("priceText", &GUIChooseHero::priceText)
      .Field("statistics", &GUIChooseHero::statistics);
  types.Register<GUIShopItem>("GUIShopItem")
      .Field("price", &GUIShopItem::price)
      .Field("img", &GUIShopItem::img)
      .Field("txtName", &GUIShopItem::txtName)
      .Field("count", &GUIShopItem::count)
      .Field("purchasedField", &GUIShopItem::purchasedField)
      .Field("highlights", &GUIShopItem::highlights)
      .Field("btnBuy", &GUIShopItem::btnBuy);
  types.Register<GUIShopPack>("GUIShopPack").Field("items", &GUIShopPack::items);
  types.Register<GUIShop>("GUIShop").Base<GUICrossmenuWindow>().Field("packViews", &GUIShop::packViews);
}
