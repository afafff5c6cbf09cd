/*
 * Enters the window base types, the modal windows, the preloader and the price field into the
 * global type registry. Two families are built with Base: GUICrossmenuWindow on GUIWindowBase, and
 * the money, purchase and stage windows on GUIModalWindow. The Base links have to mirror the C++
 * inheritance, since a derived chain lists just its own fields.
 */
#include "meta/types/MetaTypeGroups.h"

#include "meta/economy/GUIPriceField.h"
#include "meta/windows/GUIActivateWindow.h"
#include "meta/windows/GUICrossmenuWindow.h"
#include "meta/windows/GUIHighlight.h"
#include "meta/windows/GUIModalWindow.h"
#include "meta/windows/GUINoMoney.h"
#include "meta/windows/GUIPreloader.h"
#include "meta/windows/GUIPurchaseComplete.h"
#include "meta/windows/GUIStageNotBuilt.h"
#include "meta/windows/GUIWindowBase.h"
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

void RegisterWindowTypes() {
  auto& types = quarnel::TypeRegistry::global();
  // GUIModalWindow registers a closeButtons of its own further down; the two families share no
  // registered base.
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
  // The nested type gets a dotted text name. Its field types and the field types of GUINoMoney are
  // separate members that happen to share a name.
  types.Register<GUINoMoney::TypeObj>("GUINoMoney.TypeObj").Field("types", &GUINoMoney::TypeObj::types);
  types.Register<GUINoMoney>("GUINoMoney").Base<GUIModalWindow>().Field("types", &GUINoMoney::types);
  // No Field calls: this type and the next add nothing to what GUIModalWindow registers.
  types.Register<GUIPurchaseComplete>("GUIPurchaseComplete").Base<GUIModalWindow>();
  types.Register<GUIStageNotBuilt>("GUIStageNotBuilt").Base<GUIModalWindow>();
  // Taking these member pointers needs access to the members, so making them private would stop
  // this function from compiling.
  types.Register<GUIPreloader>("GUIPreloader")
      .Field("_canvasGroup", &GUIPreloader::_canvasGroup)
      .Field("_image", &GUIPreloader::_image);
  types.Register<GUIPriceField>("GUIPriceField")
      .Field("txt", &GUIPriceField::txt)
      .Field("spriteTypes", &GUIPriceField::spriteTypes)
      .Field("wathVideoObj", &GUIPriceField::wathVideoObj);
}
