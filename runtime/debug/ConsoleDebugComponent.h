#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Log.h"
#include "platform/engine/Behaviour.h"
#include "runtime/debug/ConsoleLogView.h"

namespace quarnel {
class SceneObject;
namespace ui {
class Button;
class Label;
}  // namespace ui
}  // namespace quarnel

// The developer console ("ConsoleDebug", kept across scenes): mirrors the debug log and, in developer mode,
// opens on F12 or a vertical three-finger swipe of more than 150 pixels.
class ConsoleDebugComponent final : public quarnel::Behaviour {
 public:
  static constexpr std::string_view Path = "ConsoleDebug";
  static constexpr float SwipeOpen = 150;

  quarnel::SceneObject* fps = nullptr;
  std::vector<quarnel::SceneObject*> windows;  // page 0 opens
  quarnel::SceneObject* mainWindow = nullptr;
  quarnel::ui::Button* btnClose = nullptr;
  quarnel::ui::Label* textField = nullptr;
  quarnel::ui::Button* btnFps = nullptr;          // bound to SwitchFPS
  std::vector<quarnel::ui::Button*> pageButtons;  // button i opens page i
  std::string textTrace;                          // not used
  float delta = 0;

  // The console, made from its template on first use. Error when the template lacks it.
  static ConsoleDebugComponent& Instance();

  // Shows page `window` (and the frame) or, below 0, closes. Opening needs developer mode.
  void SetWindow(int window);
  void SwitchFPS();
  void LogObj(std::string_view message, std::string_view stackTrace, quarnel::LogType type);

  int currentWindow() const { return currentWindow_; }
  const ConsoleLogView& logView() const { return log_; }

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  static inline ConsoleDebugComponent* instance_ = nullptr;
  int currentWindow_ = -1;
  ConsoleLogView log_;
  bool logChanged_ = false;
  std::uint64_t subscription_ = 0;
};
