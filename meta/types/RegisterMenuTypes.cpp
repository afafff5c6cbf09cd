/*
 * Registers the main menu's types with the global registry: the crossmenu controller, the text and
 * value fields, and the highlights. A chain starts with the type's name and then adds field names
 * with the members they stand for, or only a parent through Base. The function describes classes
 * and creates no menu object. GUIMainMenu builds on GUICrossmenuWindow, which RegisterWindowTypes
 * covers, so that function has to run before this one.
 */
#include "meta/types/MetaTypeGroups.h"

#include "meta/menu/CrossmenuController.h"
#include "meta/menu/DisplayFields.h"
#include "meta/menu/GUIStatField.h"
#include "meta/menu/Highlights.h"
#include "meta/menu/MainMenuText.h"
#include "meta/menu/MenuControls.h"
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

void RegisterMenuTypes() {
  auto& types = quarnel::TypeRegistry::global();
  // The registered name carries the prefix "CrossmenuController.", unlike the C++ name, so a
  // lookup has to use the full string.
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
  // Lists no fields of its own; the entry ties the name to the class and its parent.
  types.Register<GUIMainMenu>("GUIMainMenu").Base<GUICrossmenuWindow>();
  types.Register<GUICrossmenuChanger>("GUICrossmenuChanger")
      .Field("btn", &GUICrossmenuChanger::btn)
      .Field("state", &GUICrossmenuChanger::state);
  types.Register<ClickStage>("ClickStage").Field("stageDelta", &ClickStage::stageDelta);
  // Names cannot be carried over between these small types: the field is text in the money, prem
  // and level entries but txt in GUIStageField.
  types.Register<GUIMoneyField>("GUIMoneyField").Field("text", &GUIMoneyField::text);
  types.Register<GUIPremField>("GUIPremField").Field("text", &GUIPremField::text);
  types.Register<GUILevelField>("GUILevelField")
      .Field("text", &GUILevelField::text)
      .Field("slider", &GUILevelField::slider);
  types.Register<GUIStageField>("GUIStageField").Field("txt", &GUIStageField::txt);
  // lootEarnChance is the one name in this chain without the Txt ending, so the ending cannot be
  // assumed.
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
  // The three highlights differ here only in name and class: each has GUIHighlight as parent and
  // lists no field.
  types.Register<ShopHighlight>("ShopHighlight").Base<GUIHighlight>();
  types.Register<LvlUpHighlight>("LvlUpHighlight").Base<GUIHighlight>();
  types.Register<DailyHighlight>("DailyHighlight").Base<GUIHighlight>();
}
