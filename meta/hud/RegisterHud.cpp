/*
 * Makes the HUD's behaviours known to the global type registry by name, with the members that can
 * be set by name, and gives the game registry a factory for the pause system. Types come first,
 * then the system. Both steps check for an earlier registration, so calling the entry point again
 * adds nothing. State that exists only while the game runs, such as the result window's write
 * count, is not listed as a field.
 */
#include "meta/hud/RegisterHud.h"

#include <memory>

#include "meta/economy/GUIPriceField.h"
#include "meta/hud/BoosterWindow.h"
#include "meta/hud/CanvasObj.h"
#include "meta/hud/DamageNumbers.h"
#include "meta/hud/GamePauseSystem.h"
#include "meta/hud/HUDController.h"
#include "meta/hud/HUDPopup.h"
#include "meta/hud/HudIndicators.h"
#include "meta/hud/HudWidgets.h"
#include "meta/hud/PauseWindow.h"
#include "meta/hud/ResultWindow.h"
#include "meta/hud/ReviveWindow.h"
#include "meta/inventory/GUIInventoryList.h"
#include "meta/inventory/GUIWeaponStats.h"
#include "meta/widgets/Holders.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "runtime/core/GameRegistry.h"

namespace {
void RegisterHudTypes() {
  auto& types = quarnel::TypeRegistry::global();
  // The first type registered below stands for the whole group: once it is found, none of the
  // others is registered again. It therefore has to stay part of this function, and a new HUD type
  // belongs after this check.
  if (types.Find("HUDController")) return;
  types.Register<HUDController>("HUDController");
  // The HUD systems reach their windows through this object: pauseGo, finishWindow and revive are
  // what the open systems read from the Ui canvas. A field left unset stays null, and those
  // systems then open nothing.
  types.Register<CanvasObj>("CanvasObj")
      .Field("bossHealth", &CanvasObj::bossHealth)
      .Field("healthBar", &CanvasObj::healthBar)
      .Field("damageNumbers", &CanvasObj::damageNumbers)
      .Field("critDamageValue", &CanvasObj::critDamageValue)
      .Field("readyDamageNumbers", &CanvasObj::readyDamageNumbers)
      .Field("readyCritDamageValues", &CanvasObj::readyCritDamageValues)
      .Field("finishStage", &CanvasObj::finishStage)
      .Field("boosterChooseWindow", &CanvasObj::boosterChooseWindow)
      .Field("pauseGo", &CanvasObj::pauseGo)
      .Field("finishWindow", &CanvasObj::finishWindow)
      .Field("revive", &CanvasObj::revive)
      .Field("lootEarn", &CanvasObj::lootEarn)
      .Field("moneyField", &CanvasObj::moneyField)
      .Field("ulti", &CanvasObj::ulti)
      .Field("levelField", &CanvasObj::levelField);
  // Only the two buttons are the window's own; the settings controls come in through the base,
  // which is not registered here.
  types.Register<GUIPauseWindow>("GUIPauseWindow")
      .Base<GUISettingsWindow>()
      .Field("continueBtn", &GUIPauseWindow::continueBtn)
      .Field("exitBtn", &GUIPauseWindow::exitBtn);
  // Labels, button and list may each stay unset: the window checks them for null before use.
  types.Register<GUIResultWindow>("GUIResultWindow")
      .Base<GUIWindowBase>()
      .Field("moneyEarnedTxt", &GUIResultWindow::moneyEarnedTxt)
      .Field("crystalsTxt", &GUIResultWindow::crystalsTxt)
      .Field("expEarnedTxt", &GUIResultWindow::expEarnedTxt)
      .Field("enemiesKilledTxt", &GUIResultWindow::enemiesKilledTxt)
      .Field("stagesPassedTxt", &GUIResultWindow::stagesPassedTxt)
      .Field("button", &GUIResultWindow::button)
      .Field("weaponsPla", &GUIResultWindow::weaponsPla)
      .Field("inventoryList", &GUIResultWindow::inventoryList)
      .Field("weaponStats", &GUIResultWindow::weaponStats);
  types.Register<GUIBoosterWindow>("GUIBoosterWindow")
      .Base<GUIWindowBase>()
      .Field("chooseBtn", &GUIBoosterWindow::chooseBtn)
      .Field("toggles", &GUIBoosterWindow::toggles)
      .Field("texts", &GUIBoosterWindow::texts)
      .Field("icons", &GUIBoosterWindow::icons);
  // The position of an entry in stateButtons is its state number: UpdateState(0) shows the first
  // entry and hides the rest, so the order matters.
  types.Register<GUIRevive>("GUIRevive")
      .Base<GUIWindowBase>()
      .Field("timeText", &GUIRevive::timeText)
      .Field("priceText", &GUIRevive::priceText)
      .Field("stateButtons", &GUIRevive::stateButtons)
      .Field("cancelButton", &GUIRevive::cancelButton)
      .Field("buyButton", &GUIRevive::buyButton);
  types.Register<GUIDamageValue>("GUIDamageValue")
      .Field("textContainer", &GUIDamageValue::textContainer)
      .Field("rectMove", &GUIDamageValue::rectMove)
      .Field("currentRt", &GUIDamageValue::currentRt)
      .Field("curve", &GUIDamageValue::curve)
      .Field("time", &GUIDamageValue::time);
  types.Register<GUIHealthEnemyBar>("GUIHealthEnemyBar")
      .Field("image", &GUIHealthEnemyBar::image)
      .Field("lerpImage", &GUIHealthEnemyBar::lerpImage);
  types.Register<HUDIcon>("HUDIcon").Field("img", &HUDIcon::img);
  types.Register<HUDBoosterIcons>("HUDBoosterIcons").Field("freeIcons", &HUDBoosterIcons::freeIcons);
  types.Register<GUIHealthBar>("GUIHealthBar").Field("healthSlider", &GUIHealthBar::healthSlider);
  // Has no field of its own; healthSlider is reached through the base, which is registered just
  // before.
  types.Register<GUIBossBar>("GUIBossBar").Base<GUIHealthBar>();
  types.Register<GUISkillValue>("GUISkillValue").Field("skill", &GUISkillValue::skill);
  // GUIHudButton is abstract and is not registered, so each concrete button lists the inherited
  // btn itself.
  types.Register<GUIButtonUltimate>("GUIButtonUltimate").Field("btn", &GUIButtonUltimate::btn);
  types.Register<GUIFinishStageButton>("GUIFinishStageButton").Field("btn", &GUIFinishStageButton::btn);
  // The state is a plain integer that OnClick casts to EState without a range check, so a value
  // set here has to be that of an enumerator.
  types.Register<GUIGameStateChanger>("GUIGameStateChanger")
      .Field("btn", &GUIGameStateChanger::btn)
      .Field("state", &GUIGameStateChanger::state);
  types.Register<HUDMoneyField>("HUDMoneyField")
      .Field("t", &HUDMoneyField::t)
      .Field("moneyField", &HUDMoneyField::moneyField);
  types.Register<HUDLootEarn>("HUDLootEarn")
      .Field("t", &HUDLootEarn::t)
      .Field("imgWeapon", &HUDLootEarn::imgWeapon)
      .Field("imgHighlight", &HUDLootEarn::imgHighlight)
      .Field("rarities", &HUDLootEarn::rarities)
      .Field("go", &HUDLootEarn::go);
}
}  // namespace

void RegisterHud(GameRegistry& registry) {
  RegisterHudTypes();
  // An existing registration under this name is kept. The factory captures nothing and makes a new
  // system on each call, bound to the contexts it is given.
  if (!registry.Has("GamePauseSystem"))
    registry.Register("GamePauseSystem", [](Contexts& contexts, Services&) {
      return std::make_shared<GamePauseSystem>(contexts);
    });
}
