#include "meta/MetaTypes.h"

#include "meta/chests/GUIChestInfo.h"
#include "meta/chests/GUIChestItem.h"
#include "meta/chests/GUIChestModel.h"
#include "meta/chests/GUIChestOpenWindow.h"
#include "meta/craft/GUICraft.h"
#include "meta/dailies/DailyWindow.h"
#include "meta/economy/GUIPriceField.h"
#include "meta/hero/HeroWindow.h"
#include "meta/inventory/GUIInventory.h"
#include "meta/inventory/GUIInventoryList.h"
#include "meta/inventory/GUIWeaponStats.h"
#include "meta/level/LevelUpWindow.h"
#include "meta/menu/CrossmenuController.h"
#include "meta/menu/DisplayFields.h"
#include "meta/menu/GUIStatField.h"
#include "meta/menu/Highlights.h"
#include "meta/menu/MainMenuText.h"
#include "meta/menu/MenuControls.h"
#include "meta/settings/SettingsTypes.h"
#include "meta/shop/GUIShop.h"
#include "meta/widgets/GUISceneLoadButton.h"
#include "meta/widgets/HeadingController.h"
#include "meta/widgets/Holders.h"
#include "meta/widgets/LinkBtn.h"
#include "meta/widgets/Scroll.h"
#include "meta/windows/AnimatorStateBehaviours.h"
#include "meta/windows/GUICrossmenuWindow.h"
#include "meta/windows/GUIHighlight.h"
#include "meta/windows/GUINoMoney.h"
#include "meta/windows/GUIPreloader.h"
#include "meta/windows/GUIPurchaseComplete.h"
#include "meta/windows/GUIStageNotBuilt.h"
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

void RegisterMetaTypes() {
  auto& types = quarnel::TypeRegistry::global();
  types.Register<GUIWindowBase>("GUIWindowBase").Field("closeButtons", &GUIWindowBase::closeButtons);
  types.Register<GUICrossmenuWindow>("GUICrossmenuWindow")
      .Base<GUIWindowBase>()
      .Field("animator", &GUICrossmenuWindow::animator)
      .Field("addCloseBack", &GUICrossmenuWindow::addCloseBack)
      .Field("objDisabler", &GUICrossmenuWindow::objDisabler)
      .Field("openList", &GUICrossmenuWindow::openList);
  types.Register<GUIActivateWindow>("GUIActivateWindow")
      .Field("animatorWindow", &GUIActivateWindow::animatorWindow);
  types.Register<GUIHighlight>("GUIHighlight").Base<GUIActivateWindow>().Field("go", &GUIHighlight::go);
  types.Register<GUIModalWindow>("GUIModalWindow").Field("closeButtons", &GUIModalWindow::closeButtons);
  types.Register<GUINoMoney::TypeObj>("GUINoMoney.TypeObj").Field("types", &GUINoMoney::TypeObj::types);
  types.Register<GUINoMoney>("GUINoMoney").Base<GUIModalWindow>().Field("types", &GUINoMoney::types);
  types.Register<GUIPurchaseComplete>("GUIPurchaseComplete").Base<GUIModalWindow>();
  types.Register<GUIStageNotBuilt>("GUIStageNotBuilt").Base<GUIModalWindow>();
  types.Register<GUIPreloader>("GUIPreloader")
      .Field("_canvasGroup", &GUIPreloader::_canvasGroup)
      .Field("_image", &GUIPreloader::_image);
  types.Register<GUIPriceField>("GUIPriceField")
      .Field("txt", &GUIPriceField::txt)
      .Field("spriteTypes", &GUIPriceField::spriteTypes)
      .Field("wathVideoObj", &GUIPriceField::wathVideoObj);
  types.Register<Scroll>("Scroll")
      .Field("viewport", &Scroll::viewport)
      .Field("content", &Scroll::content)
      .Field("offsetsAveraged", &Scroll::offsetsAveraged)
      .Field("decelration", &Scroll::decelration)
      .Field("scrollSensitivity", &Scroll::scrollSensitivity);
  types.Register<HeadingController>("HeadingController")
      .Field("allToggles", &HeadingController::allToggles)
      .Field("objects", &HeadingController::objects)
      .Field("currentContent", &HeadingController::currentContent)
      .Field("offset", &HeadingController::offset)
      .Field("group", &HeadingController::group);
  types.Register<GUISceneLoadButton>("GUISceneLoadButton")
      .Field("btn", &GUISceneLoadButton::btn)
      .Field("sceneName", &GUISceneLoadButton::sceneName)
      .Field("save", &GUISceneLoadButton::save);
  types.Register<LinkBtn>("LinkBtn").Field("btn", &LinkBtn::btn).Field("url", &LinkBtn::url);
  types.Register<CopyText>("CopyText").Field("text", &CopyText::text);
  types.Register<GUIShowTextField>("GUIShowTextField").Field("text", &GUIShowTextField::text);
  types.Register<GUISliderHandler>("GUISliderHandler")
      .Field("handler", &GUISliderHandler::handler)
      .Field("image", &GUISliderHandler::image)
      .Field("text", &GUISliderHandler::text)
      .Field("btn", &GUISliderHandler::btn)
      .Field("checkMark", &GUISliderHandler::checkMark);
  types.Register<WindowObj>("CrossmenuController.WindowObj")
      .Field("crossmenuState", &WindowObj::crossmenuState)
      .Field("go", &WindowObj::go);
  types.Register<CrossmenuController>("CrossmenuController")
      .Field("placeHolder", &CrossmenuController::placeHolder)
      .Field("back", &CrossmenuController::back)
      .Field("text", &CrossmenuController::text)
      .Field("lootWin", &CrossmenuController::lootWin)
      .Field("highlights", &CrossmenuController::highlights)
      .Field("windows", &CrossmenuController::windows);
  types.Register<MainMenuText>("MainMenuText")
      .Field("txt", &MainMenuText::txt)
      .Field("currentRect", &MainMenuText::currentRect);
  types.Register<GUIMainMenu>("GUIMainMenu").Base<GUICrossmenuWindow>();
  types.Register<GUICrossmenuChanger>("GUICrossmenuChanger")
      .Field("btn", &GUICrossmenuChanger::btn)
      .Field("state", &GUICrossmenuChanger::state);
  types.Register<ClickStage>("ClickStage").Field("stageDelta", &ClickStage::stageDelta);
  types.Register<GUIMoneyField>("GUIMoneyField").Field("text", &GUIMoneyField::text);
  types.Register<GUIPremField>("GUIPremField").Field("text", &GUIPremField::text);
  types.Register<GUILevelField>("GUILevelField")
      .Field("text", &GUILevelField::text)
      .Field("slider", &GUILevelField::slider);
  types.Register<GUIStageField>("GUIStageField").Field("txt", &GUIStageField::txt);
  types.Register<GUIStatsController>("GUIStatsController")
      .Field("critDamageTxt", &GUIStatsController::critDamageTxt)
      .Field("damageTxt", &GUIStatsController::damageTxt)
      .Field("lootEarnChance", &GUIStatsController::lootEarnChance)
      .Field("healthBonusTxt", &GUIStatsController::healthBonusTxt)
      .Field("fireRateBonusTxt", &GUIStatsController::fireRateBonusTxt)
      .Field("skillCooldownTxt", &GUIStatsController::skillCooldownTxt);
  types.Register<GUIStatField>("GUIStatField")
      .Field("nameField", &GUIStatField::nameField)
      .Field("tooltip", &GUIStatField::tooltip)
      .Field("txt", &GUIStatField::txt)
      .Field("icoImage", &GUIStatField::icoImage)
      .Field("increaseObj", &GUIStatField::increaseObj)
      .Field("decreaseObj", &GUIStatField::decreaseObj)
      .Field("colors", &GUIStatField::colors);
  types.Register<IActive>("IActive");
  types.Register<ShopHighlight>("ShopHighlight").Base<GUIHighlight>();
  types.Register<LvlUpHighlight>("LvlUpHighlight").Base<GUIHighlight>();
  types.Register<DailyHighlight>("DailyHighlight").Base<GUIHighlight>();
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
  types.Register<DailyWindow>("DailyWindow")
      .Base<GUICrossmenuWindow>()
      .Field("slider", &DailyWindow::slider)
      .Field("sliderText", &DailyWindow::sliderText)
      .Field("totalText", &DailyWindow::totalText)
      .Field("sliders", &DailyWindow::sliders)
      .Field("handlers", &DailyWindow::handlers);
  types.Register<GUILvlUpWinow>("GUILvlUpWinow")
      .Base<GUICrossmenuWindow>()
      .Field("texts", &GUILvlUpWinow::texts)
      .Field("toggles", &GUILvlUpWinow::toggles)
      .Field("upgradePanel", &GUILvlUpWinow::upgradePanel)
      .Field("lvlPointsTxt", &GUILvlUpWinow::lvlPointsTxt)
      .Field("selectButton", &GUILvlUpWinow::selectButton);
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
  types.Register<GUIInventory>("GUIInventory")
      .Base<GUICrossmenuWindow>()
      .Field("list", &GUIInventory::list)
      .Field("weaponStats", &GUIInventory::weaponStats);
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
  types.Register<GUIChestInfoButton>("GUIChestInfoButton")
      .Field("btn", &GUIChestInfoButton::btn)
      .Field("window", &GUIChestInfoButton::window)
      .Field("chest", &GUIChestInfoButton::chest);
  RegisterAnimatorStateBehaviours();
  RegisterSettingsTypes();
}
