/*
 * Tells the type registry the name of each debug behaviour and which of its members can be reached
 * by name. Members left out, such as the console's current page or the meter's tick count, are
 * working state that the behaviours manage themselves.
 */
#include "runtime/debug/RegisterDebugTypes.h"

#include "platform/engine/SceneObject.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Label.h"
#include "runtime/debug/CommandButton.h"
#include "runtime/debug/ConsoleDebugComponent.h"
#include "runtime/debug/DebugTestBehaviours.h"
#include "runtime/debug/FPSMeter.h"
#include "runtime/debug/MainDebug.h"

void RegisterDebugTypes() {
  auto& types = quarnel::TypeRegistry::global();
  // Each string is paired with a member pointer, so renaming a member in C++ does not change its
  // registered name.
  types.Register<ConsoleDebugComponent>("ConsoleDebugComponent")
      .Field("fps", &ConsoleDebugComponent::fps)
      .Field("windows", &ConsoleDebugComponent::windows)
      .Field("mainWindow", &ConsoleDebugComponent::mainWindow)
      .Field("btnClose", &ConsoleDebugComponent::btnClose)
      .Field("textField", &ConsoleDebugComponent::textField)
      .Field("btnFps", &ConsoleDebugComponent::btnFps)
      .Field("pageButtons", &ConsoleDebugComponent::pageButtons)
      .Field("textTrace", &ConsoleDebugComponent::textTrace);
  types.Register<CommandButton>("CommandButton")
      .Field("commandText", &CommandButton::commandText)
      .Field("button", &CommandButton::button)
      .Field("entry", &CommandButton::entry);
  types.Register<FPSMeter>("FPSMeter")
      .Field("_fpsText", &FPSMeter::_fpsText)
      .Field("_hudRefreshRate", &FPSMeter::_hudRefreshRate);
  // activated_ is private and reachable here through the friend declaration; its registered name
  // differs from the member's. Writing the member directly does not touch the group's alpha, which
  // only Activated(bool) sets.
  types.Register<MainDebug>("MainDebug")
      .Field("group", &MainDebug::group)
      .Field("_activated", &MainDebug::activated_);
  types.Register<Check>("Check").Field("ntm", &Check::ntm);
  types.Register<Test>("Test");
}
