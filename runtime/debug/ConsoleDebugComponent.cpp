/*
 * Keeps one console alive across scenes and feeds it from the log. Instance makes it from the
 * template and relies on Awake claiming instance_ during that call. Start binds the buttons and
 * subscribes to the log; messages then pass through LogObj into log_, and LateUpdate copies them
 * to the label. Input and buttons change pages through SetWindow alone.
 */
#include "runtime/debug/ConsoleDebugComponent.h"

#include <cmath>
#include <string>

#include "platform/core/Error.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Input.h"
#include "platform/engine/Objects.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "runtime/debug/DeveloperMode.h"

ConsoleDebugComponent& ConsoleDebugComponent::Instance() {
  if (!instance_) {
    quarnel::SceneObject* copy = quarnel::Objects::Instantiate(Path);
    // A copy that did not claim instance_ in Awake is destroyed before the throw, so a failed
    // attempt leaves no stray object behind.
    if (!copy || !instance_) {
      if (copy) quarnel::Objects::Destroy(*copy);
      throw quarnel::Error("The console template \"" + std::string(Path) +
                           "\" has no active ConsoleDebugComponent");
    }
  }
  return *instance_;
}

void ConsoleDebugComponent::Awake() {
  // A second console leaves the first in charge and does not ask to be kept across scenes.
  if (instance_ && instance_ != this) return;
  instance_ = this;
  quarnel::Objects::DontDestroyOnLoad(object());
}

void ConsoleDebugComponent::Start() {
  if (btnClose) btnClose->onClick().Add([this] { SetWindow(-1); });
  if (btnFps) btnFps->onClick().Add([this] { SwitchFPS(); });
  for (std::size_t i = 0; i < pageButtons.size(); ++i) {
    // The index is captured by value, because i has moved on by the time the button is clicked.
    if (pageButtons[i]) pageButtons[i]->onClick().Add([this, i] { SetWindow(static_cast<int>(i)); });
  }
  subscription_ = quarnel::Log::Subscribe([this](std::string_view message, std::string_view trace,
                                                 quarnel::LogType type) { LogObj(message, trace, type); });
}

void ConsoleDebugComponent::OnDestroy() {
  // The log callback captures this, so it has to be removed before the object is gone.
  if (subscription_) quarnel::Log::Unsubscribe(subscription_);
  if (instance_ == this) instance_ = nullptr;
}

void ConsoleDebugComponent::Update() {
  if (!DeveloperMode::Enabled()) return;
  const quarnel::Input& input = object().engine().input();
  if (input.GetKeyDown(quarnel::Key::F12)) SetWindow(0);
  // Lifting a finger restarts the measurement, so movement made with one or two fingers never
  // counts.
  if (input.touchCount() < 3) {
    delta = 0;
    return;
  }
  // The sum is signed and follows the first touch only: 100 up and then 60 down leaves 40, not
  // 160.
  delta += input.GetTouch(0).deltaPosition.y;
  if (std::fabs(delta) > SwipeOpen) SetWindow(0);
}

void ConsoleDebugComponent::SetWindow(int window) {
  // Closing is let through outside developer mode, so an open console can still be dismissed after
  // the mode is switched off.
  if (window >= 0 && !DeveloperMode::Enabled()) return;
  currentWindow_ = window;
  if (mainWindow) mainWindow->SetActive(window >= 0);
  for (std::size_t i = 0; i < windows.size(); ++i) {
    // With a window of -1 no index matches, so closing also hides each page.
    if (windows[i]) windows[i]->SetActive(static_cast<int>(i) == window);
  }
}

void ConsoleDebugComponent::SwitchFPS() {
  if (fps) fps->SetActive(!fps->activeSelf());
}

void ConsoleDebugComponent::LogObj(std::string_view message, std::string_view /*stackTrace*/,
                                   quarnel::LogType type) {
  log_.Add(message, type);
  logChanged_ = true;
}

// The label is rebuilt once per frame at most, however much was logged.
void ConsoleDebugComponent::LateUpdate() {
  if (!logChanged_ || !textField) return;
  textField->SetText(log_.Text());
  logChanged_ = false;
}
