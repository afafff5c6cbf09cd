#include "meta/MetaTypes.h"

#include "meta/economy/GUIPriceField.h"
#include "meta/menu/CrossmenuController.h"
#include "meta/menu/DisplayFields.h"
#include "meta/menu/GUIStatField.h"
#include "meta/menu/Highlights.h"
#include "meta/menu/MainMenuText.h"
#include "meta/menu/MenuControls.h"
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
  types.Register<PendingPageWindow>("PendingPageWindow")
      .Base<GUICrossmenuWindow>()
      .Field("stands", &PendingPageWindow::stands);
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
  RegisterAnimatorStateBehaviours();
}
